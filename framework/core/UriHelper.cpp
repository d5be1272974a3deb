#include "framework/core/UriHelper.h"

#include <cstdint>
#include <vector>

#include "framework/core/Exceptions.h"

namespace Pallex {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the valid UTF-8 sequence starting at bytes[i], or 0 when it is not one.
std::size_t Utf8SequenceLength(const std::vector<std::uint8_t>& bytes, std::size_t i) {
    const std::uint8_t lead = bytes[i];
    std::size_t length = 0;
    std::uint32_t min = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xe0) == 0xc0) {
        length = 2, min = 0x80, code = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3, min = 0x800, code = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4, min = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > bytes.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((bytes[i + k] & 0xc0) != 0x80) return 0;
        code = (code << 6) | (bytes[i + k] & 0x3f);
    }
    if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

}  // namespace

std::string UriHelper::Escape(const char* toEscape) {
    return Escape(toEscape ? std::optional<std::string_view>(toEscape) : std::nullopt);
}

std::string UriHelper::Escape(std::optional<std::string_view> toEscape) {
    if (!toEscape) throw ArgumentNullException("toEscape");
    std::string result;
    result.reserve(toEscape->size());
    for (const char c : *toEscape) {
        const auto b = static_cast<unsigned char>(c);
        if (NeedToEscapeDataChar(b)) {
            result.push_back('%');
            result.push_back(hexLowerChar[b >> 4]);
            result.push_back(hexLowerChar[b & 0x0f]);
        } else {
            result.push_back(c);
        }
    }
    return result;
}

std::string UriHelper::HexEscape(char32_t character) {
    if (character > 255) throw ArgumentOutOfRangeException("character");
    return std::string{'%', hexLowerChar[character >> 4], hexLowerChar[character & 0x0f]};
}

bool UriHelper::NeedToEscapeDataChar(char32_t b) {
    const bool unreserved = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                            b == '-' || b == '_' || b == '~';
    return !unreserved;
}

std::string UriHelper::Unescape(std::string_view text) {
    const auto isEscapeAt = [&](std::size_t i) {
        return i + 2 < text.size() && text[i] == '%' && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0;
    };
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isEscapeAt(i)) {
            result.push_back(text[i]);
            ++i;
            continue;
        }
        // A run of escapes is decoded together so that multi-byte characters join up; a
        // byte that is not part of valid UTF-8 keeps its escape as written.
        const std::size_t runStart = i;
        std::vector<std::uint8_t> bytes;
        while (isEscapeAt(i)) {
            bytes.push_back(static_cast<std::uint8_t>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 3;
        }
        std::size_t k = 0;
        while (k < bytes.size()) {
            const std::size_t length = Utf8SequenceLength(bytes, k);
            if (length == 0) {
                result.append(text.substr(runStart + 3 * k, 3));
                ++k;
            } else {
                result.append(reinterpret_cast<const char*>(bytes.data() + k), length);
                k += length;
            }
        }
    }
    return result;
}

}  // namespace Pallex
