#include "framework/platform/StoreReviewRoutine.h"

#include "framework/core/Logger.h"
#include "framework/platform/AndroidUtility.h"
#include "host/android/JavaClass.h"

namespace Pallex::AndroidPlatform {

namespace {

using host::android::JavaClass;
using host::android::JavaInstance;
using host::android::JavaObjectPtr;

bool Complete(const JavaInstance& task) { return task.Call<bool>("isComplete"); }

void LogError(const JavaInstance& task) {
    Logger::Get("AndroidPlatform").Error("StoreReview Error:" + task.Call<std::string>("getErrorName"));
}

}  // namespace

host::Routine RequestReview() {
    JavaInstance manager(
        JavaClass("host.android.review.ReviewManagerFactory").CallStatic<JavaObjectPtr>("create"));
    JavaInstance request = manager.CallObject("requestReviewFlow");
    co_await host::WaitUntil{[&request] { return Complete(request); }};
    if (!request.Call<bool>("isSuccessful")) {
        LogError(request);
        co_return;
    }
    JavaInstance info = request.CallObject("getResult");
    JavaObjectPtr activity;
    AndroidUtility::UsingPlayerActivity([&activity](JavaInstance& a) { activity = a.Object(); });
    JavaInstance launch(manager.Call<JavaObjectPtr>("launchReviewFlow", activity, info.Object()));
    co_await host::WaitUntil{[&launch] { return Complete(launch); }};
    if (!launch.Call<bool>("isSuccessful")) LogError(launch);
}

}  // namespace Pallex::AndroidPlatform
