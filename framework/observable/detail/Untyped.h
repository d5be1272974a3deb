// Dynamically typed values for the holders' untyped access: a std::any is "absent" when it
// is empty or holds nullptr, and "a T" when it holds exactly a T.
#pragma once

#include <any>
#include <cstddef>
#include <optional>

namespace Pallex::detail {

inline bool IsAbsentAny(const std::any& value) {
    return !value.has_value() || value.type() == typeid(std::nullptr_t);
}

// The T that `value` holds; nullopt when it holds something else or nothing.
template <class T>
std::optional<T> AnyAs(const std::any& value) {
    if constexpr (std::is_same_v<T, std::any>) {
        if (!value.has_value()) return std::nullopt;
        return value;
    } else {
        if (const T* held = std::any_cast<T>(&value)) return *held;
        return std::nullopt;
    }
}

template <class T>
std::any ToAny(const T& value) {
    if constexpr (std::is_same_v<T, std::any>) {
        return value;
    } else {
        return std::any(value);
    }
}

}  // namespace Pallex::detail
