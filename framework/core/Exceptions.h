// The platform's error kinds, with the message texts the framework and the game quote.
// Every kind derives from Pallex::Exception (and so from std::exception) and may carry
// an inner error.
#pragma once

#include <exception>
#include <string>

#include "host/core/Errors.h"

namespace Pallex {

class Exception : public std::exception {
public:
    Exception();
    explicit Exception(std::string message, std::exception_ptr inner = nullptr);

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }
    std::exception_ptr InnerException() const noexcept { return inner_; }

private:
    std::string message_;
    std::exception_ptr inner_;
};

class SystemException : public Exception {
public:
    using Exception::Exception;
};

// "message (Parameter 'name')" when a parameter is named, as the platform prints it.
class ArgumentException : public SystemException {
public:
    ArgumentException();
    explicit ArgumentException(const std::string& message, const std::string& paramName = {},
                               std::exception_ptr inner = nullptr);
    const std::string& ParamName() const noexcept { return paramName_; }
    // The message without the parameter suffix.
    const std::string& BareMessage() const noexcept { return bare_; }

private:
    std::string paramName_;
    std::string bare_;
};

class ArgumentNullException : public ArgumentException {
public:
    ArgumentNullException();
    explicit ArgumentNullException(const std::string& paramName);
    ArgumentNullException(const std::string& paramName, const std::string& message);
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException();
    explicit ArgumentOutOfRangeException(const std::string& paramName);
    ArgumentOutOfRangeException(const std::string& paramName, const std::string& message);
};

class InvalidOperationException : public SystemException {
public:
    InvalidOperationException();
    explicit InvalidOperationException(const std::string& message, std::exception_ptr inner = nullptr);
};

class ObjectDisposedException : public InvalidOperationException {
public:
    explicit ObjectDisposedException(const std::string& objectName);
    ObjectDisposedException(const std::string& objectName, const std::string& message);
    const std::string& ObjectName() const noexcept { return objectName_; }

private:
    std::string objectName_;
};

// Raised where code needs an object and finds it absent.
class NullReferenceException : public SystemException {
public:
    NullReferenceException();
    explicit NullReferenceException(const std::string& message);
};

class InvalidCastException : public SystemException {
public:
    InvalidCastException();
    explicit InvalidCastException(const std::string& message);
};

class KeyNotFoundException : public SystemException {
public:
    KeyNotFoundException();
    explicit KeyNotFoundException(const std::string& message);
};

class NotSupportedException : public SystemException {
public:
    NotSupportedException();
    explicit NotSupportedException(const std::string& message);
};

class NotImplementedException : public SystemException {
public:
    NotImplementedException();
    explicit NotImplementedException(const std::string& message);
};

class FormatException : public SystemException {
public:
    FormatException();
    explicit FormatException(const std::string& message, std::exception_ptr inner = nullptr);
};

class TimeoutException : public SystemException {
public:
    TimeoutException();
    explicit TimeoutException(const std::string& message);
};

class IOException : public SystemException {
public:
    IOException();
    explicit IOException(const std::string& message, std::exception_ptr inner = nullptr);
};

// Cancellation is raised by the host's tasks; the framework names the same type.
using OperationCanceledException = host::OperationCanceledException;

// The message of any exception, for log lines: Pallex kinds, standard ones, or unknown.
std::string DescribeException(std::exception_ptr error);

}  // namespace Pallex
