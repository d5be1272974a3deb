// How a value case compares a candidate with the value it stores. Plain values compare
// with their own ==; pointers (raw or shared) and optionals are equal when both are null
// or both are the same object, unequal when only one is null, and otherwise compare what
// they point to when that type has ==, else by identity alone. C strings compare by
// their characters; floating numbers hold a not-a-number equal to itself.
#pragma once

#include <cmath>
#include <concepts>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

namespace Pallex::matching_detail {

template <class T>
concept HasEquality = requires(const T& a, const T& b) {
    { a == b } -> std::convertible_to<bool>;
};

template <class T>
struct IsSharedPointer : std::false_type {};
template <class U>
struct IsSharedPointer<std::shared_ptr<U>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
bool ValueEquals(const T& candidate, const T& value) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        if (candidate == value) return true;
        if (candidate == nullptr || value == nullptr) return false;
        return std::strcmp(candidate, value) == 0;
    } else if constexpr (std::is_pointer_v<T> || IsSharedPointer<T>::value) {
        if (candidate == value) return true;
        if (candidate == nullptr || value == nullptr) return false;
        using Pointee = std::remove_cv_t<std::remove_reference_t<decltype(*candidate)>>;
        if constexpr (HasEquality<Pointee>) {
            return static_cast<bool>(*candidate == *value);
        } else {
            return false;
        }
    } else if constexpr (IsOptional<T>::value) {
        if (!candidate.has_value() || !value.has_value()) return candidate.has_value() == value.has_value();
        return ValueEquals(*candidate, *value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return candidate == value || (std::isnan(candidate) && std::isnan(value));
    } else {
        static_assert(HasEquality<T>, "a value case needs a type with == or a pointer to an object");
        return static_cast<bool>(candidate == value);
    }
}

}  // namespace Pallex::matching_detail
