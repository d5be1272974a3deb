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
inline std::optional<std::string_view> Text(const char* text) {
    return text ? std::optional<std::string_view>(text) : std::nullopt;
}
}  // namespace ilogger_detail

#define PALLEX_ILOGGER_LEVEL(Level)                                                                 \
    virtual void Level(std::optional<std::string_view> message) = 0;                                \
    virtual void Level(const TextArg& obj, std::span<const TextArg> moreObjects) = 0;               \
    void Level(const char* message) { Level(ilogger_detail::Text(message)); }                       \
    void Level(const std::string& message) { Level(std::optional<std::string_view>(message)); }     \
    void Level(std::string_view message) { Level(std::optional<std::string_view>(message)); }       \
    void Level(const TextArg& obj) { Level(obj, std::span<const TextArg>()); }                      \
    template <class First, class... More>                                                           \
        requires ilogger_detail::ObjectForm<First, More...>                                         \
    void Level(const First& obj, const More&... moreObjects) {                                      \
        if constexpr (sizeof...(More) == 0) {                                                       \
            Level(TextArg(obj), std::span<const TextArg>());                                        \
        } else {                                                                                    \
            const TextArg values[] = {TextArg(moreObjects)...};                                     \
            Level(TextArg(obj), std::span<const TextArg>(values));                                  \
        }                                                                                           \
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
