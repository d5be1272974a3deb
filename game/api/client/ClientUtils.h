// Text forms of parameter values and the choice of an operation's content and accepted types.
#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/api/client/Configuration.h"
#include "game/api/client/Multimap.h"

namespace Wamelo::OpenApi::Client {

using DateTime = std::chrono::sys_time<std::chrono::nanoseconds>;

namespace ClientUtils {

// A UTC time in a date-time format ("o": 2024-01-02T03:04:05.0000000Z; also yyyy MM dd HH mm ss f..).
std::string FormatDateTime(DateTime value, const std::string& format);

std::string ParameterToString(const std::string& value, const IReadableConfiguration* configuration = nullptr);
// Needed for string literals: without it they would convert to bool rather than to std::string and
// read "true". A null pointer gives empty text.
std::string ParameterToString(const char* value, const IReadableConfiguration* configuration = nullptr);
std::string ParameterToString(bool value, const IReadableConfiguration* configuration = nullptr);
std::string ParameterToString(double value, const IReadableConfiguration* configuration = nullptr);
// With a null configuration the format comes from the global one.
std::string ParameterToString(DateTime value, const IReadableConfiguration* configuration = nullptr);
std::string ParameterToString(std::chrono::sys_seconds value, const IReadableConfiguration* configuration = nullptr);

// Takes each integer type exactly; with only the bool and double overloads, an int argument would
// be ambiguous. bool is left to its own overload, which writes a word and not a digit.
template <std::integral T>
    requires(!std::same_as<T, bool>)
std::string ParameterToString(T value, const IReadableConfiguration* = nullptr) {
    return std::to_string(value);
}

// Widens to double before formatting, so a float shows the digits of its double value: 0.1f reads
// 0.10000000149011612.
template <std::floating_point T>
    requires(!std::same_as<T, double>)
std::string ParameterToString(T value, const IReadableConfiguration* configuration = nullptr) {
    return ParameterToString(static_cast<double>(value), configuration);
}

// None becomes empty text, the same as an empty string; a caller that wants to omit the parameter
// has to test for none first.
template <class T>
std::string ParameterToString(const std::optional<T>& value, const IReadableConfiguration* configuration = nullptr) {
    return value ? ParameterToString(*value, configuration) : std::string();
}

// Collection elements by their plain text, joined by "," without blanks (no date or bool rules).
template <class T>
std::string ParameterToString(const std::vector<T>& values, const IReadableConfiguration* = nullptr) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) out += ",";
        // Inside a list a bool is capitalised, unlike the single-value overload, which writes
        // "true" or "false".
        if constexpr (std::is_same_v<T, bool>) {
            out += values[i] ? "True" : "False";
        } else {
            out += ParameterToString(values[i]);
        }
    }
    return out;
}

// For a single value: one entry under the name. Overload resolution prefers the vector and map
// forms below, as they are more specialised.
template <class T>
HeaderMultimap ParameterToMultiMap(const std::string& /*collectionFormat*/, const std::string& name, const T& value) {
    HeaderMultimap map;
    map.Add(name, ParameterToString(value));
    return map;
}

// "multi" gives one entry per element, so ids {1, 2} end up as ids=1&ids=2 in a query; other
// formats give a single entry "1,2". An empty list adds nothing under "multi", but one entry with
// empty text otherwise.
template <class T>
HeaderMultimap ParameterToMultiMap(const std::string& collectionFormat, const std::string& name,
                                   const std::vector<T>& values) {
    HeaderMultimap map;
    if (collectionFormat == "multi") {
        for (const T& value : values) map.Add(name, ParameterToString(value));
    } else {
        map.Add(name, ParameterToString(values));
    }
    return map;
}

// Each map entry becomes its own parameter. With "deepObject", name "filter" and key "age" give
// "filter[age]"; with other formats the key stands alone and the name is not used.
template <class K, class V>
HeaderMultimap ParameterToMultiMap(const std::string& collectionFormat, const std::string& name,
                                   const std::map<K, V>& values) {
    HeaderMultimap map;
    for (const auto& [key, value] : values) {
        const std::string keyText = ParameterToString(key);
        map.Add(collectionFormat == "deepObject" ? name + "[" + keyText + "]" : keyText, ParameterToString(value));
    }
    return map;
}

std::optional<std::string> SelectHeaderContentType(const std::vector<std::string>& contentTypes);
std::optional<std::string> SelectHeaderAccept(const std::vector<std::string>& accepts);
bool IsJsonMime(const std::string& mime);
std::string SanitizeFilename(const std::string& filename);
std::string Base64Encode(const std::string& text);

// RFC 3986 data escaping: everything but letters, digits and "-._~" as %XX of its UTF-8 bytes.
std::string EscapeDataString(const std::string& text);

}  // namespace ClientUtils

// Base address + path (with {placeholders} filled) + query, joined as they are.
class WebRequestPathBuilder {
public:
    // Add the parameters before asking for the full address. The path is filled in place, so a
    // placeholder can be filled only once; one without a matching parameter stays in the path.
    WebRequestPathBuilder(std::string baseUrl, std::string path);
    void AddPathParameters(const std::vector<std::pair<std::string, std::string>>& parameters);
    void AddQueryParameters(const HeaderMultimap& parameters);
    std::string GetFullUri() const;

private:
    std::string baseUrl_;
    std::string path_;
    // Starts with "?", and each value is appended with a trailing "&"; GetFullUri relies on there
    // being exactly one surplus character at the end.
    std::string query_ = "?";
};

}  // namespace Wamelo::OpenApi::Client
