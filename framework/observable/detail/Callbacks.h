// Calling the functions that callers hand to the observable holders.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "framework/core/Exceptions.h"

namespace Pallex::detail {

// Calls a caller's function; an empty std::function is an absent one.
template <class F, class... Args>
decltype(auto) CallPresent(F& function, Args&&... args) {
    if constexpr (std::is_constructible_v<bool, const F&>) {
        if (!static_cast<bool>(function)) throw NullReferenceException();
    }
    return std::invoke(function, std::forward<Args>(args)...);
}

template <class F>
bool IsAbsentFunction(const F& function) {
    if constexpr (std::is_constructible_v<bool, const F&>) {
        return !static_cast<bool>(function);
    } else {
        return false;
    }
}

}  // namespace Pallex::detail
