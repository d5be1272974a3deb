// The store's in-app review service as this host's device answers it: a manager whose
// requests complete on the Android thread, successfully or with the device's chosen error.
#include <atomic>

#include "host/android/DeviceState.h"
#include "host/android/Runtime.h"

namespace host::android::detail {

namespace {

class ReviewTask : public JavaObject {
public:
    ReviewTask() : JavaObject("host.android.review.ReviewTask") {}

    void Complete(std::optional<std::string> error) {
        std::lock_guard guard(lock_);
        error_ = std::move(error);
        complete_ = true;
    }

    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        std::lock_guard guard(lock_);
        if (method == "isComplete") return complete_;
        if (method == "isSuccessful") return complete_ && !error_;
        if (method == "getErrorName") return error_.value_or("");
        if (method == "getResult") {
            if (!complete_ || error_) throw JavaException("java.lang.IllegalStateException: no result");
            auto info = std::make_shared<JavaObject>("host.android.review.ReviewInfo");
            return JavaObjectPtr(info);
        }
        return JavaObject::Invoke(method, args);
    }

private:
    std::mutex lock_;
    bool complete_ = false;
    std::optional<std::string> error_;
};

JavaObjectPtr StartTask(std::optional<std::string> error, bool launched) {
    auto task = std::make_shared<ReviewTask>();
    Device::RunOnAndroidThread([task, error, launched] {
        if (launched && !error) {
            auto& state = State();
            std::lock_guard guard(state.lock);
            ++state.reviewFlowsLaunched;
        }
        task->Complete(error);
    });
    return task;
}

}  // namespace

void RegisterReviewBridge() {
    ClassDefinition c;
    c.staticMethods["create"] = [](const JavaArgs&) -> JavaValue {
        auto manager = std::make_shared<ScriptedObject>("host.android.review.ReviewManager");
        manager->Define("requestReviewFlow", [](ScriptedObject&, const JavaArgs&) -> JavaValue {
            auto& state = State();
            std::optional<std::string> error;
            {
                std::lock_guard guard(state.lock);
                error = state.description.reviewRequestError;
            }
            return StartTask(error, false);
        });
        manager->Define("launchReviewFlow", [](ScriptedObject&, const JavaArgs& a) -> JavaValue {
            if (a.size() != 2 || !FromJava<JavaObjectPtr>(a[1])) {
                throw JavaException(
                    "java.lang.IllegalArgumentException: launchReviewFlow(activity, reviewInfo)");
            }
            auto& state = State();
            std::optional<std::string> error;
            {
                std::lock_guard guard(state.lock);
                error = state.description.reviewLaunchError;
            }
            return StartTask(error, true);
        });
        return JavaObjectPtr(manager);
    };
    Runtime::RegisterClass("host.android.review.ReviewManagerFactory", std::move(c));
}

}  // namespace host::android::detail
