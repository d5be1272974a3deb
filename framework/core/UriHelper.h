// Percent-escaping of URI data: every byte of the UTF-8 form except ASCII letters, digits,
// "-", "_" and "~" becomes "%" and two lowercase hexadecimal digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Pallex {

class UriHelper {
public:
    static constexpr char hexLowerChar[17] = "0123456789abcdef";

    // A missing text raises ArgumentNullException naming "toEscape".
    static std::string Escape(std::optional<std::string_view> toEscape);
    static std::string Escape(std::string_view toEscape) {
        return Escape(std::optional<std::string_view>(toEscape));
    }
    static std::string Escape(const std::string& toEscape) { return Escape(std::string_view(toEscape)); }
    static std::string Escape(const char* toEscape);

    // "%" and the two lowercase hex digits; a character of 256 or above raises
    // ArgumentOutOfRangeException naming "character".
    static std::string HexEscape(char32_t character);

    static bool NeedToEscapeDataChar(char32_t b);

    // Standard URI unescaping: well-formed escapes of valid UTF-8 are decoded, anything
    // else (a stray "%", bytes that are not UTF-8) stays as written. "+" stays "+".
    static std::string Unescape(std::string_view text);
};

}  // namespace Pallex
