/*
 * Reads a store product from JSON, with most of the work spent on keeping the price exact.
 * ReadPrice turns whatever JSON type the price has into decimal text; a floating number goes
 * through DoubleToDecimalText and is then parsed back to prove that nothing was lost. The other
 * members are plain texts that may be absent.
 */
#include "framework/billing/AppleStoreKitProduct.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/billing/RecordReading.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"

namespace Pallex::Billing {

namespace {

// The largest magnitude and the finest step a store decimal carries.
constexpr double MaxDecimal = 7.9228162514264337593543950335e28;
constexpr int MaxDecimalScale = 28;

// The decimal of at most 15 significant digits nearest to the double, as plain text;
// none when no such decimal fits (too large, too fine, not finite).
std::optional<std::string> DoubleToDecimalText(double value) {
    // Besides NaN and infinity this keeps the exponent at 28 or below, which bounds the zeros
    // padded on further down.
    if (!std::isfinite(value) || std::fabs(value) >= MaxDecimal) return std::nullopt;
    if (value == 0) return "0";
    char buffer[40];
    // One digit before the point and 14 after it make the 15 significant digits; 0.99 prints as
    // "9.90000000000000e-01".
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const std::string text(buffer);
    const bool negative = text[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    const std::size_t e = text.find('e');
    // Joins the digits around the point, so the value is now digits plus exponent: "99" and -1 for
    // 0.99 once the trailing zeros are gone.
    std::string digits = text.substr(start, 1) + text.substr(start + 2, e - start - 2);
    const int exponent = std::atoi(text.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string whole;
    std::string fraction;
    if (exponent >= 0) {
        // For 120 the digits "12" with exponent 2 need three whole places and are padded to "120";
        // for 12.5 the digits "125" with exponent 1 split into "12" and "5".
        const std::size_t wholeDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= wholeDigits) {
            whole = digits + std::string(wholeDigits - digits.size(), '0');
        } else {
            whole = digits.substr(0, wholeDigits);
            fraction = digits.substr(wholeDigits);
        }
    } else {
        whole = "0";
        // An exponent of -1 needs no zero after the point, -2 needs one: 0.05 has digits "5" and
        // becomes "0.05".
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // A value that is too fine is refused, not rounded.
    if (fraction.size() > MaxDecimalScale) return std::nullopt;
    return (negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

// Takes an optional sign, digits and at most one point, with at least one digit: "5." and ".5"
// pass, while "", "-", "1e3" and "1,99" do not.
bool IsDecimalText(const std::string& text) {
    std::size_t i = (text.size() > 0 && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digit = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

std::string G17(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

std::string ReadPrice(const JsonObject& dict) {
    const JsonValue* value = dict.Find("price");
    if (value == nullptr || value->IsNull()) return "0";
    if (const std::int64_t* integer = value->AsInteger()) return std::to_string(*integer);
    if (const bool* truth = value->AsBoolean()) return *truth ? "1" : "0";
    if (const double* number = value->AsDouble()) {
        const std::optional<std::string> decimal = DoubleToDecimalText(*number);
        // The sum 0.1 + 0.2 shortens to "0.3", which parses to a different double, so it is logged
        // and read as "0".
        if (decimal && std::strtod(decimal->c_str(), nullptr) == *number) return *decimal;
        Logger::Get<AppleStoreKitProduct>().Error("invalid price double:{0}, decimal:{1}", G17(*number),
                                                  decimal.value_or("(none)"));
        return "0";
    }
    if (const std::string* text = value->AsString()) {
        const std::size_t first = text->find_first_not_of(" \t\r\n");
        const std::size_t last = text->find_last_not_of(" \t\r\n");
        // A text of blanks only becomes empty and fails the check below, so trimmed[0] is read
        // only when there is a character.
        const std::string trimmed = first == std::string::npos ? "" : text->substr(first, last - first + 1);
        if (IsDecimalText(trimmed)) return trimmed[0] == '+' ? trimmed.substr(1) : trimmed;
    }
    throw FormatException("The member \"price\" cannot be read: it is not a decimal number.");
}

}  // namespace

AppleStoreKitProduct::AppleStoreKitProduct(const JsonObject& dict)
    : localizedDescription_(detail::ReadString(dict, "localizedDescription")),
      localizedTitle_(detail::ReadString(dict, "localizedTitle")),
      price_(ReadPrice(dict)),
      formattedPrice_(detail::ReadString(dict, "formattedPrice")),
      currencyCode_(detail::ReadString(dict, "currencyCode")),
      currencySymbol_(detail::ReadString(dict, "currencySymbol")),
      countryCode_(detail::ReadString(dict, "countryCode")),
      productIdentifier_(detail::ReadString(dict, "productIdentifier")) {}

std::string AppleStoreKitProduct::ToString() const {
    return "LocalizedDescription:" + localizedDescription_.value_or("") +
           "\nLocalizedTitle:" + localizedTitle_.value_or("") + "\nPrice:" + price_ +
           "\nFormattedPrice:" + formattedPrice_.value_or("") +
           "\nCurrencyCode:" + currencyCode_.value_or("") +
           "\nCurrencySymbol:" + currencySymbol_.value_or("") + "\nCountryCode:" + countryCode_.value_or("") +
           "\nProductIdentifier:" + productIdentifier_.value_or("");
}

}  // namespace Pallex::Billing
