#include "framework/core/DebugLogHandler.h"

#include <memory>

#include "framework/core/BuildFlavor.h"
#include "framework/core/EngineConsole.h"
#include "framework/core/ErrorText.h"
#include "framework/core/Logger.h"
#include "framework/platform/AndroidPlatformLog.h"

namespace Pallex {

void DebugLogHandler::Initialize() {
    if (IsDebugBuild()) Logger::AddHandler(std::make_shared<DebugLogHandler>(true));
}

namespace {
// Set while this thread writes a report: a failing write is reported through the
// dispatcher's callback, which logs, which would come back here and write again.
thread_local bool writing = false;
}  // namespace

void DebugLogHandler::HandleLog(const LoggerReport& report) {
    if (!isDebugBuild_) return;
    if (writing) {
        EngineConsole::Error(report.ToString());
        return;
    }
    writing = true;
    struct Clear {
        ~Clear() { writing = false; }
    } clear;
    try {
        AndroidPlatform::Log(&report);
    } catch (...) {
        EngineConsole::Error("DebugLogHandler Error: " + ExceptionToString(std::current_exception()));
        EngineConsole::Error(report.ToString());
    }
}

}  // namespace Pallex
