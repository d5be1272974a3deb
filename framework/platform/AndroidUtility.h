// Android objects of the running application: the current activity, the application
// context, the package information, and string dictionaries as Android HashMaps. Each
// scope releases what it opened, also when its callback fails.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "host/android/JavaClass.h"

namespace Pallex {

class AndroidUtility {
public:
    static constexpr const char* kActivityClassName = "host.android.EngineActivity";
    using ObjectCallback = std::function<void(host::android::JavaInstance&)>;

    static void UsingPlayerActivity(const ObjectCallback& callback);
    static void UsingApplicationContext(const ObjectCallback& callback);
    static void UsingPackageInfo(const ObjectCallback& callback);
    // A new HashMap holding every pair; a missing or empty dictionary gives an empty map.
    static host::android::JavaInstance DictionaryToHashMap(const std::map<std::string, std::string>* dict);
};

}  // namespace Pallex
