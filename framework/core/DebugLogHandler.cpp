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

void DebugLogHandler::HandleLog(const LoggerReport& report) {
    if (!isDebugBuild_) return;
    try {
        AndroidPlatform::Log(&report);
    } catch (...) {
        EngineConsole::Error("DebugLogHandler Error: " + ExceptionToString(std::current_exception()));
        EngineConsole::Error(report.ToString());
    }
}

}  // namespace Pallex
