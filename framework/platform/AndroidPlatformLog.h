// Writing to the Android system log: every write runs on the main thread, so a worker
// thread's call returns once its line has been written.
#pragma once

#include <functional>

#include "framework/core/LoggerReport.h"
#include "host/android/SystemLog.h"

namespace Pallex::AndroidPlatform {

// Runs `callback` on the main thread with an open handle of the system log class, and
// releases the handle afterwards, also when the callback fails. Nothing for a missing
// callback.
void UsingLog(const std::function<void(host::android::SystemLog&)>& callback);

// One line at debug priority: tag = the report's caller name, text = its line form.
// Nothing for a missing report.
void Log(const LoggerReport* report);

}  // namespace Pallex::AndroidPlatform
