// The own SDK of the ad network that the mediation service reports as "Meta", as this host
// provides it: it records that it was started and the data-processing options it was given.
// Any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host::ads {

class NetworkSdk {
public:
    NetworkSdk() = delete;

    static void Initialize();
    static bool IsInitialized();
    // An empty list means no limited data processing.
    static void SetDataProcessingOptions(const std::vector<std::string>& options);
    // None until set.
    static std::optional<std::vector<std::string>> DataProcessingOptions();

    static void ResetForTests();
};

}  // namespace host::ads
