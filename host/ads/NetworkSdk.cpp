#include "host/ads/NetworkSdk.h"

#include <mutex>

#include "host/ads/AdsJournal.h"

namespace host::ads {

namespace {

struct State {
    std::mutex mutex;
    bool initialized = false;
    std::optional<std::vector<std::string>> options;
};

State& S() {
    static State state;
    return state;
}

std::string Join(const std::vector<std::string>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ",";
        out += values[i];
    }
    return out + "]";
}

}  // namespace

void NetworkSdk::Initialize() {
    Record({"Network", "Initialize", ""});
    std::lock_guard lock(S().mutex);
    S().initialized = true;
}

bool NetworkSdk::IsInitialized() {
    std::lock_guard lock(S().mutex);
    return S().initialized;
}

void NetworkSdk::SetDataProcessingOptions(const std::vector<std::string>& options) {
    Record({"Network", "SetDataProcessingOptions", Join(options)});
    std::lock_guard lock(S().mutex);
    S().options = options;
}

std::optional<std::vector<std::string>> NetworkSdk::DataProcessingOptions() {
    std::lock_guard lock(S().mutex);
    return S().options;
}

void NetworkSdk::ResetForTests() {
    std::lock_guard lock(S().mutex);
    S().initialized = false;
    S().options.reset();
}

}  // namespace host::ads
