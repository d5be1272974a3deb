// A named logger writing messages at five levels. Each level has two forms: one text
// (a missing text shows as "(Null string)", an empty one as "(Empty string)"), and an
// object with further values (a format text containing "{0}" is filled with the values,
// otherwise the texts of all objects are joined with ", ").
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/TextArg.h"

namespace Pallex {

namespace ilogger_detail {
// The variadic object form, less the calls that an exact overload already serves.
template <class... More>
concept SpanOnly = sizeof...(More) == 1 && (std::is_same_v<More, std::span<const TextArg>> && ...);
template <class First>
concept LoneText = std::is_convertible_v<const First&, std::string_view> ||
    std::is_convertible_v<const First&, const char*> || std::is_same_v<First, TextArg> ||
    std::is_same_v<First, std::nullptr_t>;
template <class First, class... More>
concept ObjectForm = !SpanOnly<More...> && (sizeof...(More) > 0 || !LoneText<First>);
}  // namespace ilogger_detail

// The text of the one-text form: a view, or the missing text. Two words, so it travels
// in registers through the virtual call.
class LogText {
public:
    static LogText Missing() noexcept { return LogText(); }
    LogText(const char* text) noexcept
        : data_(text), size_(text ? std::char_traits<char>::length(text) : 0) {}  // NOLINT
    LogText(std::string_view text) noexcept
        : data_(text.data() ? text.data() : ""), size_(text.size()) {}                     // NOLINT
    LogText(const std::string& text) noexcept : data_(text.data()), size_(text.size()) {}  // NOLINT

    bool IsMissing() const noexcept { return data_ == nullptr; }
    std::string_view View() const noexcept {
        return data_ ? std::string_view(data_, size_) : std::string_view();
    }

private:
    LogText() noexcept = default;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

#define PALLEX_ILOGGER_LEVEL(Level)                                                   \
    virtual void Level(LogText message) = 0;                                          \
    virtual void Level(const TextArg& obj, std::span<const TextArg> moreObjects) = 0; \
    void Level(const char* message) { Level(LogText(message)); }                      \
    void Level(const std::string& message) { Level(LogText(message)); }               \
    void Level(std::string_view message) { Level(LogText(message)); }                 \
    void Level(const TextArg& obj) { Level(obj, std::span<const TextArg>()); }        \
    template <class First, class... More>                                             \
    requires ilogger_detail::ObjectForm<First, More...>                               \
    void Level(const First& obj, const More&... moreObjects) {                        \
        if constexpr (sizeof...(More) == 0) {                                         \
            Level(TextArg(obj), std::span<const TextArg>());                          \
        } else {                                                                      \
            const TextArg values[] = {TextArg(moreObjects)...};                       \
            Level(TextArg(obj), std::span<const TextArg>(values));                    \
        }                                                                             \
    }

class ILogger {
public:
    virtual ~ILogger() = default;

    PALLEX_ILOGGER_LEVEL(Debug)
    PALLEX_ILOGGER_LEVEL(Info)
    PALLEX_ILOGGER_LEVEL(Warn)
    PALLEX_ILOGGER_LEVEL(Error)
    PALLEX_ILOGGER_LEVEL(Fatal)
};

#undef PALLEX_ILOGGER_LEVEL

}  // namespace Pallex
