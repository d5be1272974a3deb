// Presentation flags asked for when registering for notifications; combined with | and &.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/Enumeration.h"

namespace Pallex {

// Models flags as enumeration objects whose numeric values are joined and tested bit by bit. The
// operators are friends so that they can reach the private constructor, and each result is a new
// object.
class IosNotificationType : public Enumeration {
public:
    static const IosNotificationType None;
    static const IosNotificationType Badge;
    static const IosNotificationType Sound;
    static const IosNotificationType Alert;

    static std::vector<const Enumeration*> Members() { return {&None, &Badge, &Sound, &Alert}; }

    // A new member named "NotificationType".
    friend IosNotificationType operator|(const IosNotificationType& a, const IosNotificationType& b) {
        // Badge | Alert is 1 | 4 = 5, a value that none of the static members has.
        return IosNotificationType(a.Value() | b.Value(), "NotificationType");
    }
    // Tests a flag: 5 & 4 gives 4, while 5 & 2 gives 0.
    friend IosNotificationType operator&(const IosNotificationType& a, const IosNotificationType& b) {
        return IosNotificationType(a.Value() & b.Value(), "NotificationType");
    }

private:
    IosNotificationType(std::int32_t value, std::string name) : Enumeration(value, std::move(name)) {}
};

}  // namespace Pallex
