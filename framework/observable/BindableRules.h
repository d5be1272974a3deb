// What a change does when it is made while the same holder is notifying its handlers, and
// the checks every observable holder shares.
#pragma once

#include <cstdint>

#include "framework/core/Exceptions.h"

namespace Pallex {

enum class BindableRules : std::int32_t {
    // Refused with InvalidOperationException; nothing changes. The default of every holder.
    NotAllowCallStackChanging = 0,
    // Made, and notified at once by a nested notification.
    AllowCallStackChanging = 1,
    // Made silently: nobody hears of it, neither now nor later.
    ThroughCallStackChanging = 2,
};

namespace detail {

inline constexpr const char* kCallStackChangingMessage = "A value cannot be changed while dispatching data.";

// The first step of every change or requested notification.
inline void ValidateCallStackChanging(BindableRules rule, bool isDispatching) {
    if (rule == BindableRules::NotAllowCallStackChanging && isDispatching) {
        throw InvalidOperationException(kCallStackChangingMessage);
    }
}

// Whether a notification may go out now.
inline bool IsDispatchable(BindableRules rule, bool isDispatching) {
    return !isDispatching || rule == BindableRules::AllowCallStackChanging;
}

}  // namespace detail
}  // namespace Pallex
