#include "framework/core/TextArg.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Pallex {

namespace textarg_detail {

namespace {

struct FormatItem {
    char kind = 0;  // upper-case letter, 0 when none or not understood
    bool lower = false;
    int precision = -1;
};

FormatItem ParseFormatItem(std::string_view formatItem) {
    FormatItem parsed;
    if (formatItem.empty()) return parsed;
    const char c = formatItem[0];
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper != 'D' && upper != 'X' && upper != 'F' && upper != 'N' && upper != 'E' && upper != 'G')
        return parsed;
    int precision = -1;
    if (formatItem.size() > 1) {
        int value = 0;
        const auto [end, ec] = std::from_chars(formatItem.data() + 1, formatItem.data() + formatItem.size(), value);
        if (ec != std::errc() || end != formatItem.data() + formatItem.size() || value < 0 || value > 99) return parsed;
        precision = value;
    }
    parsed.kind = upper;
    parsed.lower = c != upper;
    parsed.precision = precision;
    return parsed;
}

std::string PadDigits(std::string digits, int minDigits) {
    if (minDigits > 0 && static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return digits;
}

std::string GroupThousands(const std::string& integerDigits) {
    std::string out;
    const std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(integerDigits[i]);
    }
    return out;
}

std::string Fixed(double value, int decimals, bool grouped) {
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!grouped) return text;
    std::string sign;
    if (!text.empty() && text[0] == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    const std::size_t dot = text.find('.');
    const std::string integer = text.substr(0, dot);
    const std::string rest = dot == std::string::npos ? std::string() : text.substr(dot);
    return sign + GroupThousands(integer) + rest;
}

std::string Scientific(double value, int decimals, bool lower) {
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*e", decimals, value);
    std::string text(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
    // C prints at least two exponent digits; the platform's form has at least three.
    const std::size_t e = text.find('e');
    if (e != std::string::npos && e + 2 < text.size()) {
        std::string digits = text.substr(e + 2);
        if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
        text = text.substr(0, e) + (lower ? "e" : "E") + text[e + 1] + digits;
    }
    return text;
}

// Shortest text that reads back as the same value: fixed notation for decimal exponents
// from -5 to 14, otherwise "d.dddE+XX".
template <class F>
std::string Shortest(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string sci(buffer, result.ptr);
    const std::size_t e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    const int exponent = std::atoi(sci.c_str() + e + 1);
    std::string sign;
    if (mantissa[0] == '-') {
        sign = "-";
        mantissa.erase(0, 1);
    }
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits.push_back(c);
    if (exponent >= 15 || exponent < -5) {
        std::string text = sign + digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        const int magnitude = exponent < 0 ? -exponent : exponent;
        std::string exp = std::to_string(magnitude);
        if (exp.size() < 2) exp.insert(0, "0");
        return text + "E" + (exponent < 0 ? "-" : "+") + exp;
    }
    if (exponent < 0) return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const auto integerCount = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerCount) return sign + digits + std::string(integerCount - digits.size(), '0');
    return sign + digits.substr(0, integerCount) + "." + digits.substr(integerCount);
}

template <class F>
std::string FloatingText(F value, std::string_view specText) {
    const FormatItem formatItem = ParseFormatItem(specText);
    switch (formatItem.kind) {
        case 'F':
            return Fixed(value, formatItem.precision < 0 ? 2 : formatItem.precision, false);
        case 'N':
            return Fixed(value, formatItem.precision < 0 ? 2 : formatItem.precision, true);
        case 'E':
            return Scientific(value, formatItem.precision < 0 ? 6 : formatItem.precision, formatItem.lower);
        default:
            return Shortest(value);
    }
}

}  // namespace

std::string IntegerText(long long value, std::string_view specText) {
    const FormatItem formatItem = ParseFormatItem(specText);
    if (formatItem.kind == 'X') return UnsignedText(static_cast<unsigned long long>(value), specText);
    if (formatItem.kind == 'D') {
        const bool negative = value < 0;
        const unsigned long long magnitude =
            negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        return (negative ? "-" : "") + PadDigits(std::to_string(magnitude), formatItem.precision);
    }
    if (formatItem.kind == 'F' || formatItem.kind == 'N' || formatItem.kind == 'E')
        return FloatingText(static_cast<double>(value), specText);
    return std::to_string(value);
}

std::string UnsignedText(unsigned long long value, std::string_view specText) {
    const FormatItem formatItem = ParseFormatItem(specText);
    if (formatItem.kind == 'X') {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
        std::string digits(buffer, result.ptr);
        if (!formatItem.lower)
            for (char& c : digits)
                if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
        return PadDigits(std::move(digits), formatItem.precision);
    }
    if (formatItem.kind == 'D') return PadDigits(std::to_string(value), formatItem.precision);
    if (formatItem.kind == 'F' || formatItem.kind == 'N' || formatItem.kind == 'E')
        return FloatingText(static_cast<double>(value), specText);
    return std::to_string(value);
}

std::string DoubleText(double value, std::string_view formatItem) { return FloatingText(value, formatItem); }
std::string FloatText(float value, std::string_view formatItem) {
    // Fixed and scientific forms print the float's own value; the shortest form is the
    // shortest text of the float, not of the widened double.
    const FormatItem parsed = ParseFormatItem(formatItem);
    if (parsed.kind == 'F' || parsed.kind == 'N' || parsed.kind == 'E') return FloatingText(value, formatItem);
    return Shortest(value);
}

}  // namespace textarg_detail

std::string TextArg::FormatText(std::string_view formatItem) const {
    switch (kind_) {
        case Kind::Null:
            return {};
        case Kind::String:
            return std::string(string_);
        case Kind::Object:
            return render_(object_, formatItem);
    }
    return {};
}

std::string TextArg::ObjectText() const {
    switch (kind_) {
        case Kind::Null:
            return "(Null object)";
        case Kind::String:
            return string_.empty() ? "(Empty string)" : std::string(string_);
        case Kind::Object:
            return render_(object_, {});
    }
    return {};
}

}  // namespace Pallex
