// Text forms of types and errors as log lines and reports show them: a type's qualified
// name with dots ("Pallex.Logger"), and an error's full description (type, message, inner
// errors and the call stack it carries).
#pragma once

#include <exception>
#include <string>
#include <typeinfo>

namespace Pallex {

// The qualified name of a type, namespaces and classes joined by dots.
std::string TypeNameOf(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    return TypeNameOf(typeid(T));
}

// An error that knows the call stack to show for it; reports print this stack instead of
// the place where the error was raised.
class StackTraceSource {
public:
    virtual ~StackTraceSource() = default;
    virtual std::string StackTrace() const = 0;
};

// "Type: message", then " ---> " and the inner error's full text with the closing
// "--- End of inner exception stack trace ---" line when there is an inner error, then
// the stack text when the error carries one.
std::string ExceptionToString(const std::exception& error);
std::string ExceptionToString(std::exception_ptr error);
// The error's message alone, as a log line shows it: what() of a std::exception, and
// "unknown error" for anything else thrown.
std::string ExceptionMessage(std::exception_ptr error);

}  // namespace Pallex
