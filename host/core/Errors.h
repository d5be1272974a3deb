// Failures the host itself raises. The framework's error kinds build on these so that
// code above the host sees one family of exceptions.
#pragma once

#include <stdexcept>
#include <string>

namespace host {

// Raised into the awaiting caller when a task or wait is cancelled through its token.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace host
