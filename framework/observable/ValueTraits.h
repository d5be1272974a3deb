// How the observable holders treat the values they keep: which values can be absent, which
// can clone themselves, when two values are equal and how a value reads as text.
// Object values are held as std::shared_ptr; values of every other type are plain copies.
#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "framework/core/Exceptions.h"
#include "framework/core/UnixEpoch.h"
#include "framework/observable/Cloneable.h"

namespace Pallex::detail {

template <class T>
struct SharedPointee {
    static constexpr bool value = false;
};
template <class U>
struct SharedPointee<std::shared_ptr<U>> {
    static constexpr bool value = true;
    using type = U;
};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
struct IsFunction : std::false_type {};
template <class R, class... A>
struct IsFunction<std::function<R(A...)>> : std::true_type {};

// Types whose values may be "absent": pointers, optionals and function objects.
template <class T>
inline constexpr bool AdmitsAbsent =
    std::is_pointer_v<T> || SharedPointee<T>::value || IsOptional<T>::value || IsFunction<T>::value ||
    std::is_null_pointer_v<T>;

template <class T>
bool IsAbsent(const T& value) {
    if constexpr (AdmitsAbsent<T>) {
        return !value;
    } else {
        return false;
    }
}

template <class T>
constexpr bool MayBeCloneable() {
    if constexpr (SharedPointee<T>::value) {
        using U = std::remove_cv_t<typename SharedPointee<T>::type>;
        return std::is_polymorphic_v<U>;
    } else {
        return false;
    }
}

// A present object value whose run-time type implements ICloneable.
template <class T>
bool IsCloneable(const T& value) {
    if constexpr (MayBeCloneable<T>()) {
        return value && dynamic_cast<const ICloneable*>(value.get()) != nullptr;
    } else {
        return false;
    }
}

// The value's clone. Absent values raise NullReferenceException, values that cannot clone
// themselves and clones of another type InvalidCastException; an absent clone stays absent.
template <class T>
T CloneValue(const T& value) {
    if constexpr (MayBeCloneable<T>()) {
        using U = typename SharedPointee<T>::type;
        if (!value) throw NullReferenceException();
        const auto* cloneable = dynamic_cast<const ICloneable*>(value.get());
        if (cloneable == nullptr) throw InvalidCastException();
        std::shared_ptr<ICloneable> copy = cloneable->Clone();
        if (!copy) return nullptr;
        auto typed = std::dynamic_pointer_cast<U>(copy);
        if (!typed) throw InvalidCastException();
        return typed;
    } else {
        throw InvalidCastException();
    }
}

// The clone when the value is cloneable, else the value itself.
template <class T>
T CloneIfCloneable(const T& value) {
    return IsCloneable(value) ? CloneValue(value) : value;
}

// Null-safe equality: two absent values are equal, absent and present differ, otherwise the
// values' own equality decides (for object values that of the objects, or their identity
// when they have none; date-times by their ticks alone). Values without any equality never
// compare equal.
// Two dynamically typed values: absent ones are equal; present ones are equal when they hold
// the same scalar or text type and that type's values are equal. Values of any other type
// can be told apart by nothing the std::any keeps, so they never compare equal.
inline bool AnyValuesEqual(const std::any& a, const std::any& b) {
    const bool absentA = !a.has_value() || a.type() == typeid(std::nullptr_t);
    const bool absentB = !b.has_value() || b.type() == typeid(std::nullptr_t);
    if (absentA || absentB) return absentA && absentB;
    if (a.type() != b.type()) return false;
    const auto same = [&]<class U>(std::type_identity<U>) {
        return a.type() == typeid(U) && *std::any_cast<U>(&a) == *std::any_cast<U>(&b);
    };
    return same(std::type_identity<bool>()) || same(std::type_identity<std::int32_t>()) ||
           same(std::type_identity<std::int64_t>()) || same(std::type_identity<float>()) ||
           same(std::type_identity<double>()) || same(std::type_identity<std::string>());
}

template <class T>
bool ValuesEqual(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, std::any>) {
        return AnyValuesEqual(a, b);
    } else if constexpr (SharedPointee<T>::value || std::is_pointer_v<T>) {
        if (!a || !b) return !a && !b;
        using U = std::remove_cvref_t<decltype(*a)>;
        if constexpr (std::equality_comparable<U>) {
            return *a == *b;
        } else {
            return a == b;
        }
    } else if constexpr (IsOptional<T>::value) {
        if (!a || !b) return !a && !b;
        return ValuesEqual(*a, *b);
    } else if constexpr (std::is_same_v<T, UnixEpoch::DateTime>) {
        // The same reading is the same date-time whatever kind marker it carries.
        return a.sinceEpoch == b.sinceEpoch;
    } else if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        return false;
    }
}

template <class T>
concept Streamable = requires(std::ostream& out, const T& value) {
    out << value;
};

// The value's text form: the empty text for an absent value.
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (SharedPointee<T>::value || IsOptional<T>::value) {
        return value ? ToText(*value) : std::string();
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (Streamable<T>) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else {
        return std::string();
    }
}

}  // namespace Pallex::detail
