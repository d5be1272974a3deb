#include "framework/platform/AndroidPlatformLog.h"

namespace Pallex::AndroidPlatform {

void UsingLog(const std::function<void(host::android::SystemLog&)>& callback) {
    if (!callback) return;
    host::android::SystemLog logClass;
    callback(logClass);
}

void Log(const LoggerReport* report) {
    if (!report) return;
    const std::string tag = report->CallerName();
    const std::string text = report->ToString();
    UsingLog([&](host::android::SystemLog& log) { log.d(tag, text); });
}

}  // namespace Pallex::AndroidPlatform
