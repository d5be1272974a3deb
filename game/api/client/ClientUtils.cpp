/*
 * Turns parameter values into text and assembles request addresses from them. Dates go through a
 * small pattern interpreter whose pattern comes from the given configuration, or from the global
 * one when none is given. The MIME helpers choose content and accepted types with a preference for
 * JSON. The path builder collects escaped path and query values first and joins them with the base
 * address only when the full address is asked for.
 */
#include "game/api/client/ClientUtils.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string_view>

#include "game/api/client/RequestOptions.h"

namespace Wamelo::OpenApi::Client {

FileParameter FileParameter::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Pallex::IOException("Could not open the file " + path + ".");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. Binary mode above keeps the bytes unchanged.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FileParameter(path, std::move(bytes));
}

namespace ClientUtils {

namespace {

// Width is a minimum: 7 at width 2 gives "07", while 2024 at width 2 stays "2024".
std::string Pad(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

// Returns a reference, so the caller supplies keepAlive to hold the global configuration. Without
// it, a SetInstance on another thread could free the object while its format is being read.
const IReadableConfiguration& FormatSource(const IReadableConfiguration* configuration,
                                           ReadableConfigurationPtr& keepAlive) {
    if (configuration != nullptr) return *configuration;
    keepAlive = GlobalConfiguration::Instance();
    return *keepAlive;
}

}  // namespace

std::string FormatDateTime(DateTime value, const std::string& format) {
    const std::string pattern = format == "o" || format == "O" ? "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff'Z'" : format;
    // Rounds down, not towards zero, so times before 1970 keep a positive time of day: one second
    // before the epoch is the previous day at 23:59:59.
    const auto day = std::chrono::floor<std::chrono::days>(value);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss time(value - day);
    // Counts units of 100 ns, the finest step that seven fraction digits can show; 123456789 ns
    // becomes 1234567 and the rest is cut off, not rounded.
    const long long ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(time.subseconds()).count() / 100;

    std::string out;
    // Each round handles one run of equal characters, whose length sets the width, or one quoted
    // literal. Both move i forward by at least one.
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        if (c == '\'') {
            // Quoted text is copied without its quotes; if the closing quote is missing, the rest
            // of the pattern counts as literal.
            const auto close = pattern.find('\'', i + 1);
            out += pattern.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? pattern.size() : close + 1;
            continue;
        }
        switch (c) {
            case 'y': out += Pad(static_cast<int>(date.year()), run); break;
            case 'M': out += Pad(static_cast<unsigned>(date.month()), run); break;
            case 'd': out += Pad(static_cast<unsigned>(date.day()), run); break;
            case 'H': out += Pad(time.hours().count(), run); break;
            case 'm': out += Pad(time.minutes().count(), run); break;
            case 's': out += Pad(time.seconds().count(), run); break;
            // Pads to seven digits before cutting, so leading zeros survive: 5 ms is 50000 units,
            // "0050000", and "fff" gives "005". More than seven f's still give seven digits.
            case 'f': out += Pad(ticks, 7).substr(0, std::min<std::size_t>(run, 7)); break;
            case 'K': case 'Z': out += "Z"; break;
            default: out += std::string(run, c); break;
        }
        i += run;
    }
    return out;
}

std::string ParameterToString(const std::string& value, const IReadableConfiguration*) { return value; }

std::string ParameterToString(const char* value, const IReadableConfiguration*) {
    return value != nullptr ? std::string(value) : std::string();
}

std::string ParameterToString(bool value, const IReadableConfiguration*) { return value ? "true" : "false"; }

std::string ParameterToString(double value, const IReadableConfiguration*) {
    char buffer[64];
    // Gives the shortest text that reads back as the same double, independent of the locale: 0.1
    // stays "0.1". The buffer is ample for that form, and only the characters up to result.ptr are
    // used, as no terminator is written.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ParameterToString(DateTime value, const IReadableConfiguration* configuration) {
    ReadableConfigurationPtr keepAlive;
    return FormatDateTime(value, FormatSource(configuration, keepAlive).DateTimeFormat());
}

std::string ParameterToString(std::chrono::sys_seconds value, const IReadableConfiguration* configuration) {
    return ParameterToString(DateTime(value), configuration);
}

// Takes the first JSON type in list order, spelled as given, or else the first entry; an empty
// list gives none.
std::optional<std::string> SelectHeaderContentType(const std::vector<std::string>& contentTypes) {
    if (contentTypes.empty()) return std::nullopt;
    for (const std::string& type : contentTypes) {
        if (IsJsonMime(type)) return type;
    }
    return contentTypes.front();
}

// A plain JSON entry in any letter case wins alone and is returned in lower case. An entry with
// parameters, such as "application/json; charset=utf-8", does not count as plain; without a plain
// one, all entries are joined with commas in their order.
std::optional<std::string> SelectHeaderAccept(const std::vector<std::string>& accepts) {
    if (accepts.empty()) return std::nullopt;
    for (const std::string& accept : accepts) {
        std::string lower;
        for (char c : accept) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "application/json") return "application/json";
    }
    std::string joined;
    for (std::size_t i = 0; i < accepts.size(); ++i) joined += (i == 0 ? "" : ",") + accepts[i];
    return joined;
}

namespace {

bool IsMimeSeparator(char c) { return c == ';' || c == '/' || c == ' ' || c == '\t'; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// "application/json" or any "type/subtype+json", then optional blanks and parameters; one pass,
// so a long argument costs time, not stack.
bool IsJsonMime(const std::string& mime) {
    const std::string_view text = mime;
    std::size_t at = 0;
    // Reads up to the next separator and leaves the shared position on it, so the checks that
    // follow can see which separator ended the part.
    const auto run = [&] {
        const std::size_t start = at;
        while (at < text.size() && !IsMimeSeparator(text[at])) ++at;
        return text.substr(start, at - start);
    };
    const std::string_view type = run();
    if (type.empty() || at >= text.size() || text[at] != '/') return false;
    ++at;
    const std::string_view subtype = run();
    if (subtype.empty()) return false;
    constexpr std::string_view suffix = "+json";
    // The suffix rule accepts any main type, as in "application/problem+json". The strict length
    // test demands a name before "+json" and keeps the subtraction from wrapping below zero.
    const bool json = (EqualsIgnoreCase(type, "application") && EqualsIgnoreCase(subtype, "json")) ||
                      (subtype.size() > suffix.size() &&
                       EqualsIgnoreCase(subtype.substr(subtype.size() - suffix.size()), suffix));
    if (!json) return false;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at == text.size()) return true;
    // Parameters run to the end of the line: a line break ends the match.
    return text[at] == ';' && text.find_first_of("\r\n", at) == std::string_view::npos;
}

// Cuts after the last slash or backslash, whichever comes later; a name ending in one gives an
// empty string.
std::string SanitizeFilename(const std::string& filename) {
    const auto last = filename.find_last_of("/\\");
    return last == std::string::npos ? filename : filename.substr(last + 1);
}

std::string Base64Encode(const std::string& text) {
    // Four characters for every three bytes begun, plus one for the terminator that
    // EVP_EncodeBlock writes. Five bytes need 4 * 2 + 1 = 9; the call returns 8 and the resize
    // drops the terminator.
    std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::string EscapeDataString(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // The bound keeps bytes of multi-byte UTF-8 characters escaped even if the locale calls
        // them letters; "é" gives %C3%A9.
        if (std::isalnum(c) && c < 0x80) {
            out += static_cast<char>(c);
        } else if (c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace ClientUtils

WebRequestPathBuilder::WebRequestPathBuilder(std::string baseUrl, std::string path)
    : baseUrl_(std::move(baseUrl)), path_(std::move(path)) {}

void WebRequestPathBuilder::AddPathParameters(const std::vector<std::pair<std::string, std::string>>& parameters) {
    for (const auto& [name, value] : parameters) {
        const std::string placeholder = "{" + name + "}";
        const std::string escaped = ClientUtils::EscapeDataString(value);
        // Goes on after the inserted text, so a value is not scanned again. Escaping also turns
        // braces into %7B and %7D, so a value cannot introduce a placeholder for a later
        // parameter.
        for (auto at = path_.find(placeholder); at != std::string::npos; at = path_.find(placeholder, at + escaped.size())) {
            path_.replace(at, placeholder.size(), escaped);
        }
    }
}

void WebRequestPathBuilder::AddQueryParameters(const HeaderMultimap& parameters) {
    for (const auto& [key, values] : parameters) {
        // Only the value is escaped; the key is written as it stands. A key with two values
        // appears twice.
        for (const std::string& value : *values) query_ += key + "=" + ClientUtils::EscapeDataString(value) + "&";
    }
}

std::string WebRequestPathBuilder::GetFullUri() const {
    // Drops the last character of the query: the "&" after the final value, or the lone "?" when
    // nothing was added. "?a=1&b=2&" becomes "?a=1&b=2", and "?" becomes nothing.
    return baseUrl_ + path_ + query_.substr(0, query_.size() - 1);
}

}  // namespace Wamelo::OpenApi::Client
