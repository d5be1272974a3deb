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

// Raised when code reaches through a handle to an engine object that has been destroyed
// (or was never assigned). Code that may outlive its objects tells this apart from other
// failures.
class MissingReferenceException : public std::runtime_error {
public:
    explicit MissingReferenceException(const std::string& message) : std::runtime_error(message) {}
};

// Raised when an engine call that belongs to the main thread is made from another thread.
class NotMainThreadException : public std::runtime_error {
public:
    explicit NotMainThreadException(const std::string& what)
        : std::runtime_error(what + " can only be called from the main thread.") {}
};

// Raised into the caller of a scene load that cannot complete: an address with no
// registered template, or a template whose builder failed.
class SceneLoadException : public std::runtime_error {
public:
    explicit SceneLoadException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace host
