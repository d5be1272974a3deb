#include "framework/platform/AndroidUtility.h"

#include "framework/platform/JniAttachSection.h"

namespace Pallex {

namespace {

// Disposes the section when the scope ends, after the handles opened inside it.
struct SectionScope {
    JniAttachSection section;
    ~SectionScope() {
        try {
            section.Dispose();
        } catch (...) {
        }
    }
};

}  // namespace

void AndroidUtility::UsingPlayerActivity(const ObjectCallback& callback) {
    if (!callback) return;
    // Released in reverse order: the activity, its class's handle, then the section.
    SectionScope scope;
    host::android::JavaClass activityClass(kActivityClassName);
    host::android::JavaInstance activity(
        activityClass.CallStatic<host::android::JavaObjectPtr>("currentActivity"));
    callback(activity);
}

void AndroidUtility::UsingApplicationContext(const ObjectCallback& callback) {
    UsingPlayerActivity([&](host::android::JavaInstance& activity) {
        auto context = activity.CallObject("getApplicationContext");
        callback(context);
    });
}

void AndroidUtility::UsingPackageInfo(const ObjectCallback& callback) {
    UsingPlayerActivity([&](host::android::JavaInstance& activity) {
        // Released in reverse order: the package information, its manager, the context.
        auto context = activity.CallObject("getApplicationContext");
        auto manager = context.CallObject("getPackageManager");
        const auto packageName = context.Call<std::string>("getPackageName");
        auto info = manager.CallObject("getPackageInfo", packageName, std::int32_t{0});
        callback(info);
    });
}

host::android::JavaInstance AndroidUtility::DictionaryToHashMap(
    const std::map<std::string, std::string>* dict) {
    SectionScope scope;
    auto map = host::android::JavaInstance::New("java.util.HashMap");
    if (dict) {
        for (const auto& [key, value] : *dict) map.CallWith("put", {key, value});
    }
    return map;
}

}  // namespace Pallex
