#include "framework/observable/BindablePreferences.h"

#include <cmath>
#include <utility>

#include "framework/core/Exceptions.h"
#include "host/prefs/Preferences.h"

namespace Pallex {

namespace {

struct State {
    EventDispatcher<PreferencesChangedEventArgs> dispatcher;
    BindablePreferences::IntValueChangesPolicy intValueChangesPolicy =
        &BindablePreferences::DefaultIntValueChangesPolicy;
    BindablePreferences::FloatValueChangesPolicy floatValueChangesPolicy =
        &BindablePreferences::DefaultFloatValueChangesPolicy;
    BindablePreferences::StringValueChangesPolicy stringValueChangesPolicy =
        &BindablePreferences::DefaultStringValueChangesPolicy;
    float tolerance = BindablePreferences::defaultTolerance;
    BindableRules rule = BindableRules::NotAllowCallStackChanging;
};

State& Current() {
    static State state;
    return state;
}

void Notify(const PreferencesChangedEventArgs& eventArgs) { Current().dispatcher.Dispatch(eventArgs); }

}  // namespace

BindableRules BindablePreferences::Rule() { return Current().rule; }
void BindablePreferences::SetRule(BindableRules rule) { Current().rule = rule; }

void BindablePreferences::Bind(const Handler& handler) { Current().dispatcher.AddHandler(handler, false); }
void BindablePreferences::Bind(const WeakTarget& target, const Handler& handler) {
    Current().dispatcher.AddHandler(target, handler, false);
}
void BindablePreferences::BindOnce(const Handler& handler) { Current().dispatcher.AddHandler(handler, true); }
void BindablePreferences::BindOnce(const WeakTarget& target, const Handler& handler) {
    Current().dispatcher.AddHandler(target, handler, true);
}
bool BindablePreferences::IsBinding() { return !Current().dispatcher.HandlerIsEmpty(); }
bool BindablePreferences::IsBinding(const Handler& handler) {
    return Current().dispatcher.ContainsHandler(handler, false);
}
bool BindablePreferences::IsBindingOnce() { return !Current().dispatcher.OnceHandlerIsEmpty(); }
bool BindablePreferences::IsBindingOnce(const Handler& handler) {
    return Current().dispatcher.ContainsHandler(handler, true);
}
void BindablePreferences::UnBind(const Handler& handler) { Current().dispatcher.RemoveHandler(handler); }
void BindablePreferences::UnBindAll() { Current().dispatcher.RemoveAllHandlers(); }

void BindablePreferences::SetIntValueChangesPolicy(IntValueChangesPolicy policy) {
    Current().intValueChangesPolicy = std::move(policy);
}
void BindablePreferences::SetFloatValueChangesPolicy(FloatValueChangesPolicy policy) {
    Current().floatValueChangesPolicy = std::move(policy);
}
void BindablePreferences::SetStringValueChangesPolicy(StringValueChangesPolicy policy) {
    Current().stringValueChangesPolicy = std::move(policy);
}

bool BindablePreferences::DefaultIntValueChangesPolicy(std::int32_t oldValue, std::int32_t newValue) {
    return oldValue != newValue;
}
bool BindablePreferences::DefaultFloatValueChangesPolicy(float oldValue, float newValue) {
    return !IsNearlyEquals(oldValue, newValue);
}
bool BindablePreferences::DefaultStringValueChangesPolicy(const std::string& oldValue,
                                                          const std::string& newValue) {
    return oldValue != newValue;
}

void BindablePreferences::SetFloatValueTolerance(float newTolerance) {
    Current().tolerance = std::fabs(newTolerance);
}
float BindablePreferences::FloatValueTolerance() { return Current().tolerance; }

bool BindablePreferences::HasKey(std::string_view key) { return host::Preferences::HasKey(key); }
std::int32_t BindablePreferences::GetInt(std::string_view key) { return host::Preferences::GetInt(key); }
float BindablePreferences::GetFloat(std::string_view key) { return host::Preferences::GetFloat(key); }
std::string BindablePreferences::GetString(std::string_view key) { return host::Preferences::GetString(key); }

void BindablePreferences::SetInt(std::string_view key, std::int32_t value) {
    ValidateCallStackChanging();
    ValidateKey(key);
    ValidateValueType(key, PreferencesValueType::IntValue);
    const std::int32_t old = GetInt(key);
    host::Preferences::SetInt(key, value);
    const auto& policy = Current().intValueChangesPolicy;
    if ((!policy || policy(old, value)) && IsDispatchable()) {
        Notify(PreferencesChangedEventArgs::Update(std::string(key), old, value));
    }
}

void BindablePreferences::SetFloat(std::string_view key, float value) {
    ValidateCallStackChanging();
    ValidateKey(key);
    ValidateValueType(key, PreferencesValueType::FloatValue);
    const float old = GetFloat(key);
    host::Preferences::SetFloat(key, value);
    const auto& policy = Current().floatValueChangesPolicy;
    if ((!policy || policy(old, value)) && IsDispatchable()) {
        Notify(PreferencesChangedEventArgs::Update(std::string(key), old, value));
    }
}

void BindablePreferences::SetString(std::string_view key, std::string_view value) {
    ValidateCallStackChanging();
    ValidateKey(key);
    ValidateValueType(key, PreferencesValueType::StringValue);
    std::string old = GetString(key);
    host::Preferences::SetString(key, value);
    std::string stored(value);
    const auto& policy = Current().stringValueChangesPolicy;
    if ((!policy || policy(old, stored)) && IsDispatchable()) {
        Notify(PreferencesChangedEventArgs::Update(std::string(key), std::move(old), std::move(stored)));
    }
}

void BindablePreferences::DeleteKey(std::string_view key) {
    if (!HasKey(key)) return;
    ValidateCallStackChanging();
    PreferencesChangedEventArgs eventArgs = TryCreateRemoveEvent(key);
    host::Preferences::DeleteKey(key);
    if (IsDispatchable()) Notify(eventArgs);
}

void BindablePreferences::DeleteAll() {
    ValidateCallStackChanging();
    host::Preferences::DeleteAll();
    if (IsDispatchable()) Notify(PreferencesChangedEventArgs::DeleteAll());
}

void BindablePreferences::Save() { host::Preferences::Save(); }

void BindablePreferences::ResetForTests() {
    State& state = Current();
    state.dispatcher.RemoveAllHandlers();
    const State fresh;
    state.intValueChangesPolicy = fresh.intValueChangesPolicy;
    state.floatValueChangesPolicy = fresh.floatValueChangesPolicy;
    state.stringValueChangesPolicy = fresh.stringValueChangesPolicy;
    state.tolerance = fresh.tolerance;
    state.rule = fresh.rule;
}

bool BindablePreferences::IsNearlyEquals(float a, float b) { return std::fabs(a - b) < Current().tolerance; }

void BindablePreferences::ValidateKey(std::string_view key) {
    if (key.empty()) throw ArgumentException("key must not be empty");
}

void BindablePreferences::ValidateCallStackChanging() {
    detail::ValidateCallStackChanging(Current().rule, Current().dispatcher.IsDispatching());
}

void BindablePreferences::ValidateValueType(std::string_view key, PreferencesValueType type) {
    if (!HasKey(key)) return;
    const std::int32_t asInt = GetInt(key);
    const float asFloat = GetFloat(key);
    const std::string asString = GetString(key);
    bool conflict = false;
    switch (type) {
        case PreferencesValueType::IntValue:
            conflict = !asString.empty() || !IsNearlyEquals(asFloat, 0.0f);
            break;
        case PreferencesValueType::FloatValue:
            conflict = asInt != 0 || !asString.empty();
            break;
        case PreferencesValueType::StringValue:
            conflict = asInt != 0 || !IsNearlyEquals(asFloat, 0.0f);
            break;
        case PreferencesValueType::Undefined:
            break;
    }
    if (conflict) throw InvalidOperationException("Already different type value set");
}

bool BindablePreferences::IsDispatchable() {
    return detail::IsDispatchable(Current().rule, Current().dispatcher.IsDispatching());
}

PreferencesChangedEventArgs BindablePreferences::TryCreateRemoveEvent(std::string_view key) {
    const std::int32_t asInt = GetInt(key);
    const float asFloat = GetFloat(key);
    std::string asString = GetString(key);
    if (!asString.empty()) return PreferencesChangedEventArgs::Delete(std::string(key), std::move(asString));
    if (!IsNearlyEquals(asFloat, 0.0f)) return PreferencesChangedEventArgs::Delete(std::string(key), asFloat);
    if (asInt != 0) return PreferencesChangedEventArgs::Delete(std::string(key), asInt);
    return PreferencesChangedEventArgs::Delete(std::string(key));
}

}  // namespace Pallex
