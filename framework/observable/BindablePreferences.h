// A process-wide observable facade over the engine's preference store. Reads pass straight
// through; every write and deletion checks the notification rules, refuses to put a value
// of another kind over a key that holds a non-zero value of one kind, and tells the bound
// handlers what changed, with the old and the new value. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/observable/BindableRules.h"
#include "framework/observable/EventDispatcher.h"
#include "framework/observable/PreferencesChangedEventArgs.h"
#include "framework/observable/WeakTarget.h"

namespace Pallex {

class BindablePreferences {
public:
    using Handler = EventHandler<PreferencesChangedEventArgs>;
    using IntValueChangesPolicy = std::function<bool(std::int32_t oldValue, std::int32_t newValue)>;
    using FloatValueChangesPolicy = std::function<bool(float oldValue, float newValue)>;
    using StringValueChangesPolicy =
        std::function<bool(const std::string& oldValue, const std::string& newValue)>;

    static constexpr float defaultTolerance = 1e-5f;

    BindablePreferences() = default;

    static BindableRules Rule();
    static void SetRule(BindableRules rule);

    // Handlers receive the facade's dispatcher as the sender.
    static void Bind(const Handler& handler);
    // Weak: the registration lasts while `target` lives and the caller keeps `handler`.
    static void Bind(const WeakTarget& target, const Handler& handler);
    static void BindOnce(const Handler& handler);
    static void BindOnce(const WeakTarget& target, const Handler& handler);
    static bool IsBinding();
    static bool IsBinding(const Handler& handler);
    static bool IsBindingOnce();
    static bool IsBindingOnce(const Handler& handler);
    static void UnBind(const Handler& handler);
    static void UnBindAll();

    // An empty policy counts every write as a change.
    static void SetIntValueChangesPolicy(IntValueChangesPolicy policy);
    static void SetFloatValueChangesPolicy(FloatValueChangesPolicy policy);
    static void SetStringValueChangesPolicy(StringValueChangesPolicy policy);
    static bool DefaultIntValueChangesPolicy(std::int32_t oldValue, std::int32_t newValue);
    // A change unless the two differ by less than the tolerance; a sign flip is a change.
    static bool DefaultFloatValueChangesPolicy(float oldValue, float newValue);
    static bool DefaultStringValueChangesPolicy(const std::string& oldValue, const std::string& newValue);

    // The tolerance becomes the absolute value of `newTolerance`.
    static void SetFloatValueTolerance(float newTolerance);
    static float FloatValueTolerance();

    // A missing key, or one holding another kind, reads as 0, 0.0 or the empty text.
    static bool HasKey(std::string_view key);
    static std::int32_t GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static std::string GetString(std::string_view key);

    // ArgumentException for an empty key; InvalidOperationException "Already different type
    // value set" when the key holds a non-zero value of another kind. The value is stored
    // even when no event follows.
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // Deleting a key the store does not hold does nothing at all.
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Asks the store to write its contents to disk.
    static void Save();

    // Back to the state of first use: default rule, policies and tolerance, no handlers.
    static void ResetForTests();

private:
    static bool IsNearlyEquals(float a, float b);
    static void ValidateKey(std::string_view key);
    static void ValidateCallStackChanging();
    static void ValidateValueType(std::string_view key, PreferencesValueType type);
    static bool IsDispatchable();
    static PreferencesChangedEventArgs TryCreateRemoveEvent(std::string_view key);
};

}  // namespace Pallex
