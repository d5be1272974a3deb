// The error that dispatched work raised, as the dispatcher reports it: the original
// error's message and the original as inner error, with the call stack of the code that
// posted the work instead of the place where it failed.
#pragma once

#include <exception>
#include <string>

#include "framework/core/ErrorText.h"
#include "framework/core/Exceptions.h"

namespace Pallex {

class MainThreadDispatcherException : public Exception, public StackTraceSource {
public:
    MainThreadDispatcherException(std::string stackTrace, std::exception_ptr e)
        : Exception(DescribeException(e), e), stackTrace_(std::move(stackTrace)) {}

    std::string StackTrace() const override { return stackTrace_; }

private:
    std::string stackTrace_;
};

}  // namespace Pallex
