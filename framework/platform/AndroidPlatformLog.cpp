#include "framework/platform/AndroidPlatformLog.h"

#include "framework/core/MainThreadDispatcher.h"

namespace Pallex::AndroidPlatform {

void UsingLog(const std::function<void(host::android::SystemLog&)>& callback) {
    if (!callback) return;
    // The callback is taken by reference: a worker released without the write (shutdown)
    // is guaranteed that the write never runs afterwards.
    MainThreadDispatcher::SendAndWait([&callback] {
        host::android::SystemLog logClass;
        callback(logClass);
    });
}

void Log(const LoggerReport* report) {
    if (!report) return;
    const std::string tag = report->CallerName();
    const std::string text = report->ToString();
    UsingLog([&](host::android::SystemLog& log) { log.d(tag, text); });
}

}  // namespace Pallex::AndroidPlatform
