#include "framework/core/Exceptions.h"

namespace Pallex {

namespace {
std::string WithParam(const std::string& message, const std::string& paramName) {
    if (paramName.empty()) return message;
    return message + " (Parameter '" + paramName + "')";
}
}  // namespace

Exception::Exception() : Exception("Exception of type 'System.Exception' was thrown.") {}
Exception::Exception(std::string message, std::exception_ptr inner)
    : message_(std::move(message)), inner_(std::move(inner)) {}

ArgumentException::ArgumentException() : ArgumentException("Value does not fall within the expected range.") {}
ArgumentException::ArgumentException(const std::string& message, const std::string& paramName,
                                     std::exception_ptr inner)
    : SystemException(WithParam(message, paramName), std::move(inner)), paramName_(paramName), bare_(message) {}

ArgumentNullException::ArgumentNullException() : ArgumentException("Value cannot be null.") {}
ArgumentNullException::ArgumentNullException(const std::string& paramName)
    : ArgumentException("Value cannot be null.", paramName) {}
ArgumentNullException::ArgumentNullException(const std::string& paramName, const std::string& message)
    : ArgumentException(message, paramName) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException()
    : ArgumentException("Specified argument was out of the range of valid values.") {}
ArgumentOutOfRangeException::ArgumentOutOfRangeException(const std::string& paramName)
    : ArgumentException("Specified argument was out of the range of valid values.", paramName) {}
ArgumentOutOfRangeException::ArgumentOutOfRangeException(const std::string& paramName, const std::string& message)
    : ArgumentException(message, paramName) {}

InvalidOperationException::InvalidOperationException()
    : SystemException("Operation is not valid due to the current state of the object.") {}
InvalidOperationException::InvalidOperationException(const std::string& message, std::exception_ptr inner)
    : SystemException(message, std::move(inner)) {}

ObjectDisposedException::ObjectDisposedException(const std::string& objectName)
    : ObjectDisposedException(objectName, "Cannot access a disposed object.") {}
ObjectDisposedException::ObjectDisposedException(const std::string& objectName, const std::string& message)
    : InvalidOperationException(objectName.empty() ? message : message + "\nObject name: '" + objectName + "'."),
      objectName_(objectName) {}

NullReferenceException::NullReferenceException()
    : SystemException("Object reference not set to an instance of an object.") {}
NullReferenceException::NullReferenceException(const std::string& message) : SystemException(message) {}

InvalidCastException::InvalidCastException() : SystemException("Specified cast is not valid.") {}
InvalidCastException::InvalidCastException(const std::string& message) : SystemException(message) {}

KeyNotFoundException::KeyNotFoundException() : SystemException("The given key was not present in the dictionary.") {}
KeyNotFoundException::KeyNotFoundException(const std::string& message) : SystemException(message) {}

NotSupportedException::NotSupportedException() : SystemException("Specified method is not supported.") {}
NotSupportedException::NotSupportedException(const std::string& message) : SystemException(message) {}

NotImplementedException::NotImplementedException() : SystemException("The method or operation is not implemented.") {}
NotImplementedException::NotImplementedException(const std::string& message) : SystemException(message) {}

FormatException::FormatException() : SystemException("One of the identified items was in an invalid format.") {}
FormatException::FormatException(const std::string& message, std::exception_ptr inner)
    : SystemException(message, std::move(inner)) {}

TimeoutException::TimeoutException() : SystemException("The operation has timed out.") {}
TimeoutException::TimeoutException(const std::string& message) : SystemException(message) {}

IOException::IOException() : SystemException("I/O error occurred.") {}
IOException::IOException(const std::string& message, std::exception_ptr inner)
    : SystemException(message, std::move(inner)) {}

std::string DescribeException(std::exception_ptr error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

}  // namespace Pallex
