// What the device says about itself: system language, a unique identifier, the operating
// system, the processor, the memory size in megabytes, the model and the device type.
// One process-wide description; tests and the scripted player set it, everything else
// reads it. Thread-safe.
#pragma once

#include <string>

namespace host {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

struct SystemDescription {
    std::string systemLanguage = "Japanese";
    std::string deviceUniqueIdentifier = "6f1c2b3a9d8e4f5071a2b3c4d5e6f708";
    std::string operatingSystem = "Android OS 14 / API-34 (UP1A.231005.007/20240101)";
    std::string processorType = "ARM64 FP ASIMD AES";
    int systemMemorySize = 7680;  // megabytes
    std::string deviceModel = "Drovik DV-7";
    DeviceType deviceType = DeviceType::Handheld;
};

class SystemInfo {
public:
    static std::string systemLanguage();
    static std::string deviceUniqueIdentifier();
    static std::string operatingSystem();
    static std::string processorType();
    static int systemMemorySize();
    static std::string deviceModel();
    static DeviceType deviceType();

    static SystemDescription Description();
    static void SetDescription(SystemDescription description);
    // Back to the default description.
    static void ResetForTests();
};

// "Unknown", "Handheld", "Console", "Desktop".
std::string ToString(DeviceType type);

}  // namespace host
