// The application's identity for desktop builds: the identifier and the version, kept in
// the built-in data asset "WindowsAppInfo".
#pragma once

#include <memory>
#include <string>

class WindowsAppInfo {
public:
    static constexpr const char* ResourceName = "WindowsAppInfo";

    std::string identifier;
    std::string version;

    // The built-in asset's values; null when the program carries no such asset.
    static std::shared_ptr<const WindowsAppInfo> Load();
};
