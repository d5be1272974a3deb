// Presentation flags asked for when registering for notifications; combined with | and &.
#pragma once

#include <cstdint>
#include <string>

namespace Pallex {

class IosNotificationType {
public:
    static const IosNotificationType None;
    static const IosNotificationType Badge;
    static const IosNotificationType Sound;
    static const IosNotificationType Alert;

    std::int32_t Value() const { return value_; }
    const std::string& Name() const { return name_; }
    const std::string& ToString() const { return name_; }
    bool operator==(const IosNotificationType& other) const { return value_ == other.value_; }

    // A new member named "NotificationType".
    friend IosNotificationType operator|(const IosNotificationType& a, const IosNotificationType& b) {
        return IosNotificationType(a.value_ | b.value_, "NotificationType");
    }
    friend IosNotificationType operator&(const IosNotificationType& a, const IosNotificationType& b) {
        return IosNotificationType(a.value_ & b.value_, "NotificationType");
    }

private:
    IosNotificationType(std::int32_t value, std::string name) : value_(value), name_(std::move(name)) {}
    std::int32_t value_;
    std::string name_;
};

}  // namespace Pallex
