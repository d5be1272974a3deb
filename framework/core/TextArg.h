// One value handed to a text operation (log messages, composite formatting) without being
// turned into text first: strings, numbers, flags, errors, types with a ToString() or an
// output operator, and pointer-like handles. Text is produced only when asked for, so a
// filtered-out log call formats nothing. A TextArg refers to its value and lives only as
// long as the call it is passed to.
#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/ErrorText.h"

namespace Pallex {

namespace textarg_detail {

template <class T>
concept HasMemberToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept HasFreeToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) {
    os << v;
};

template <class T>
struct IsPointerLike : std::false_type {};
template <class T>
struct IsPointerLike<T*> : std::true_type {};
template <class T>
struct IsPointerLike<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsPointerLike<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsPointerLike<std::optional<T>> : std::true_type {};

std::string IntegerText(long long value, std::string_view formatItem);
std::string UnsignedText(unsigned long long value, std::string_view formatItem);
std::string DoubleText(double value, std::string_view formatItem);
std::string FloatText(float value, std::string_view formatItem);

// The value's own text form; `formatItem` is the format string of a composite format item
// (numbers understand D, X, F, N and E with an optional precision; others ignore it).
template <class T>
std::string ValueText(const T& v, std::string_view formatItem) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, v);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return IntegerText(static_cast<long long>(v), formatItem);
    } else if constexpr (std::is_integral_v<T>) {
        return UnsignedText(static_cast<unsigned long long>(v), formatItem);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatText(v, formatItem);
    } else if constexpr (std::is_floating_point_v<T>) {
        return DoubleText(static_cast<double>(v), formatItem);
    } else if constexpr (std::is_base_of_v<std::exception, T>) {
        return ExceptionToString(static_cast<const std::exception&>(v));
    } else if constexpr (std::is_same_v<T, std::exception_ptr>) {
        return ExceptionToString(v);
    } else if constexpr (HasMemberToString<T>) {
        return std::string(v.ToString());
    } else if constexpr (HasFreeToString<T>) {
        return std::string(ToString(v));
    } else if constexpr (Streamable<T>) {
        std::ostringstream out;
        out << v;
        return out.str();
    } else if constexpr (std::is_enum_v<T>) {
        return IntegerText(static_cast<long long>(static_cast<std::underlying_type_t<T>>(v)), formatItem);
    } else {
        static_assert(!sizeof(T), "this type has no text form: give it ToString() or operator<<");
    }
}

}  // namespace textarg_detail

class TextArg {
public:
    enum class Kind { Null, String, Object };

    TextArg(std::nullptr_t) noexcept {}  // NOLINT: implicit on purpose
    TextArg(const char* text) noexcept   // NOLINT
        : kind_(text ? Kind::String : Kind::Null),
          string_(text ? std::string_view(text) : std::string_view()) {}
    TextArg(char* text) noexcept : TextArg(static_cast<const char*>(text)) {}          // NOLINT
    TextArg(std::string_view text) noexcept : kind_(Kind::String), string_(text) {}    // NOLINT
    TextArg(const std::string& text) noexcept : kind_(Kind::String), string_(text) {}  // NOLINT

    // Pointer-like handles: empty ones are the missing object, others stand for their target.
    template <class T>
    requires textarg_detail::IsPointerLike<std::remove_cvref_t<T>>::value TextArg(const T& handle)
    noexcept {  // NOLINT
        if (handle) *this = TextArg(*handle);
    }

    template <class T>
    requires(!textarg_detail::IsPointerLike<T>::value && !std::is_convertible_v<const T&, std::string_view> &&
             !std::is_same_v<T, std::nullptr_t> && !std::is_same_v<T, TextArg>) TextArg(const T& value)
    noexcept  // NOLINT
        : kind_(Kind::Object), object_(&value), render_(&Render<T>) {
        if constexpr (std::is_same_v<T, std::exception_ptr>) {
            if (!value) kind_ = Kind::Null;
        }
    }

    Kind GetKind() const noexcept { return kind_; }
    bool IsNull() const noexcept { return kind_ == Kind::Null; }
    bool IsString() const noexcept { return kind_ == Kind::String; }
    // The text of a string argument (empty for other kinds).
    std::string_view StringValue() const noexcept { return string_; }

    // Text as a format item shows it: a missing value is empty text, strings as they are.
    std::string FormatText(std::string_view formatItem = {}) const;
    // Text as a lone log object shows it: "(Null object)", "(Empty string)" or the text form.
    std::string ObjectText() const;

private:
    template <class T>
    static std::string Render(const void* object, std::string_view formatItem) {
        return textarg_detail::ValueText(*static_cast<const T*>(object), formatItem);
    }

    Kind kind_ = Kind::Null;
    std::string_view string_;
    const void* object_ = nullptr;
    std::string (*render_)(const void*, std::string_view) = nullptr;
};

}  // namespace Pallex
