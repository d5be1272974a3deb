// A receiver of log records registered with Logger::AddHandler. Called on the thread that
// logged, possibly from several threads at once.
#pragma once

#include "framework/core/LoggerReport.h"

namespace Pallex {

class ILoggerHandler {
public:
    virtual ~ILoggerHandler() = default;
    virtual void HandleLog(const LoggerReport& report) = 0;
};

}  // namespace Pallex
