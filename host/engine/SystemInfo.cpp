/*
 * Holds one description of the device for the whole program and answers queries from it under a
 * single mutex. The single-field getters go through one template, and setting a description
 * replaces it whole.
 */
#include "host/engine/SystemInfo.h"

#include <mutex>
#include <utility>

namespace host {

namespace {

struct State {
    std::mutex lock;
    SystemDescription description;
};

State& Current() {
    static State state;
    return state;
}

template <typename Field>
auto Read(Field SystemDescription::*field) {
    State& state = Current();
    std::lock_guard guard(state.lock);
    return state.description.*field;
}

}  // namespace

std::string SystemInfo::systemLanguage() { return Read(&SystemDescription::systemLanguage); }
std::string SystemInfo::deviceUniqueIdentifier() { return Read(&SystemDescription::deviceUniqueIdentifier); }
std::string SystemInfo::operatingSystem() { return Read(&SystemDescription::operatingSystem); }
std::string SystemInfo::processorType() { return Read(&SystemDescription::processorType); }
int SystemInfo::systemMemorySize() { return Read(&SystemDescription::systemMemorySize); }
std::string SystemInfo::deviceModel() { return Read(&SystemDescription::deviceModel); }
DeviceType SystemInfo::deviceType() { return Read(&SystemDescription::deviceType); }

// Use this when several fields must agree: separate getters lock separately, so a SetDescription
// between two of them can mix old and new values.
SystemDescription SystemInfo::Description() {
    State& state = Current();
    std::lock_guard guard(state.lock);
    return state.description;
}

void SystemInfo::SetDescription(SystemDescription description) {
    State& state = Current();
    std::lock_guard guard(state.lock);
    state.description = std::move(description);
}

void SystemInfo::ResetForTests() { SetDescription(SystemDescription{}); }

std::string ToString(DeviceType type) {
    switch (type) {
        case DeviceType::Handheld: return "Handheld";
        case DeviceType::Console: return "Console";
        case DeviceType::Desktop: return "Desktop";
        // Unknown leaves the switch, as does a value outside the enum, so both give "Unknown".
        case DeviceType::Unknown: break;
    }
    return "Unknown";
}

}  // namespace host
