// The handler that a debug build registers at the logger's bootstrap: each report goes to
// the Android system log (tag = caller name, text = the report's line form). It never
// raises; its own failures go to the engine's console error log.
#pragma once

#include "framework/core/ILoggerHandler.h"

namespace Pallex {

class DebugLogHandler : public ILoggerHandler {
public:
    explicit DebugLogHandler(bool isDebugBuild) : isDebugBuild_(isDebugBuild) {}

    // In a debug build registers a DebugLogHandler(true) with the logger; otherwise nothing.
    static void Initialize();

    void HandleLog(const LoggerReport& report) override;

private:
    bool isDebugBuild_;
};

}  // namespace Pallex
