// What the observable preference store tells its handlers: a write with the old and new
// value, the deletion of one key with the value it held, or the deletion of every key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Pallex {

// The kind of value a key holds or an event carries; Undefined for none.
enum class PreferencesValueType : std::int32_t {
    Undefined = 0,
    IntValue = 1,
    FloatValue = 2,
    StringValue = 3,
};

enum class PreferencesChangedEventKind : std::int32_t {
    Update = 0,
    Delete = 1,
    DeletedAll = 2,
};

class PreferencesChangedEventArgs {
public:
    static PreferencesChangedEventArgs Update(std::string key, std::int32_t oldValue, std::int32_t newValue) {
        PreferencesChangedEventArgs e(PreferencesChangedEventKind::Update, std::move(key),
                                      PreferencesValueType::IntValue);
        e.oldIntValue_ = oldValue;
        e.newIntValue_ = newValue;
        return e;
    }
    static PreferencesChangedEventArgs Update(std::string key, float oldValue, float newValue) {
        PreferencesChangedEventArgs e(PreferencesChangedEventKind::Update, std::move(key),
                                      PreferencesValueType::FloatValue);
        e.oldFloatValue_ = oldValue;
        e.newFloatValue_ = newValue;
        return e;
    }
    static PreferencesChangedEventArgs Update(std::string key, std::string oldValue, std::string newValue) {
        PreferencesChangedEventArgs e(PreferencesChangedEventKind::Update, std::move(key),
                                      PreferencesValueType::StringValue);
        e.oldStringValue_ = std::move(oldValue);
        e.newStringValue_ = std::move(newValue);
        return e;
    }
    static PreferencesChangedEventArgs Delete(std::string key, std::int32_t oldValue) {
        PreferencesChangedEventArgs e(PreferencesChangedEventKind::Delete, std::move(key),
                                      PreferencesValueType::IntValue);
        e.oldIntValue_ = oldValue;
        return e;
    }
    static PreferencesChangedEventArgs Delete(std::string key, float oldValue) {
        PreferencesChangedEventArgs e(PreferencesChangedEventKind::Delete, std::move(key),
                                      PreferencesValueType::FloatValue);
        e.oldFloatValue_ = oldValue;
        return e;
    }
    static PreferencesChangedEventArgs Delete(std::string key, std::string oldValue) {
        PreferencesChangedEventArgs e(PreferencesChangedEventKind::Delete, std::move(key),
                                      PreferencesValueType::StringValue);
        e.oldStringValue_ = std::move(oldValue);
        e.newStringValue_ = std::string();
        return e;
    }
    static PreferencesChangedEventArgs Delete(std::string key) {
        return PreferencesChangedEventArgs(PreferencesChangedEventKind::Delete, std::move(key),
                                           PreferencesValueType::Undefined);
    }
    static PreferencesChangedEventArgs DeleteAll() {
        return PreferencesChangedEventArgs(PreferencesChangedEventKind::DeletedAll, std::nullopt,
                                           PreferencesValueType::Undefined);
    }

    PreferencesChangedEventKind Kind() const noexcept { return kind_; }
    // Absent for DeletedAll.
    const std::optional<std::string>& Key() const noexcept { return key_; }
    // The kind of value the event carries; Undefined when it carries none.
    PreferencesValueType ValueType() const noexcept { return valueType_; }
    std::int32_t OldIntValue() const noexcept { return oldIntValue_; }
    std::int32_t NewIntValue() const noexcept { return newIntValue_; }
    float OldFloatValue() const noexcept { return oldFloatValue_; }
    float NewFloatValue() const noexcept { return newFloatValue_; }
    // Absent unless the event carries a text.
    const std::optional<std::string>& OldStringValue() const noexcept { return oldStringValue_; }
    const std::optional<std::string>& NewStringValue() const noexcept { return newStringValue_; }

private:
    PreferencesChangedEventArgs(PreferencesChangedEventKind kind, std::optional<std::string> key,
                                PreferencesValueType valueType)
        : kind_(kind), key_(std::move(key)), valueType_(valueType) {}

    PreferencesChangedEventKind kind_;
    std::optional<std::string> key_;
    PreferencesValueType valueType_;
    std::int32_t oldIntValue_ = 0;
    std::int32_t newIntValue_ = 0;
    float oldFloatValue_ = 0.0f;
    float newFloatValue_ = 0.0f;
    std::optional<std::string> oldStringValue_;
    std::optional<std::string> newStringValue_;
};

}  // namespace Pallex
