/*
 * Answers culture questions from ICU's locale database and turns its UTF-16 results into UTF-8
 * strings. Each lookup passes its own status code to ICU, and a failure becomes an empty string or
 * nullopt instead of an exception. The list of cultures is built once by filtering ICU's locales
 * through RegionOf. The current number format does not consult ICU at all.
 */
#include "framework/core/Cultures.h"

#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <memory>

namespace Pallex {

namespace {

// Converts in two passes: the first, without a buffer, only measures, and the second fills a
// string of exactly that size.
std::string ToUtf8(const UChar* text, int32_t length) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strToUTF8(nullptr, 0, &needed, text, length, &status);
    // Measuring with no buffer normally reports an overflow, so that status is expected here. It
    // must be reset before the second call, because ICU functions return at once when handed a
    // failed status.
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
    std::string out(static_cast<std::size_t>(needed), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), needed, &needed, text, length, &status);
    if (U_FAILURE(status)) return {};
    return out;
}

struct NumberFormatCloser {
    void operator()(UNumberFormat* format) const noexcept { unum_close(format); }
};
using NumberFormatHandle = std::unique_ptr<UNumberFormat, NumberFormatCloser>;

std::string Symbol(const UNumberFormat* format, UNumberFormatSymbol which) {
    UChar buffer[64];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = unum_getSymbol(format, which, buffer, 64, &status);
    // A symbol that does not fit the 64 units is reported as an overflow, which counts as failure
    // and gives an empty string.
    if (U_FAILURE(status)) return {};
    return ToUtf8(buffer, length);
}

}  // namespace

const std::vector<std::string>& Cultures::SpecificCultureNames() {
    // Built on first use; the language makes this initialization run once even when several
    // threads arrive together.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> found;
        const int32_t count = uloc_countAvailable();
        for (int32_t i = 0; i < count; ++i) {
            const char* name = uloc_getAvailable(i);
            if (name != nullptr && !RegionOf(name).empty()) found.emplace_back(name);
        }
        return found;
    }();
    return names;
}

std::string Cultures::RegionOf(std::string_view culture) {
    // ICU expects a null-terminated id, which a string_view does not promise, hence the copy.
    const std::string id(culture);
    char country[ULOC_COUNTRY_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getCountry(id.c_str(), country, ULOC_COUNTRY_CAPACITY, &status);
    if (U_FAILURE(status) || length <= 0) return {};
    return std::string(country, static_cast<std::size_t>(length));
}

std::string Cultures::RegionCurrencyCode(std::string_view region) {
    if (region.empty()) return {};
    // ICU takes a locale, not a bare region, so the region is joined to the undetermined language:
    // "JP" becomes "und_JP".
    const std::string id = "und_" + std::string(region);
    // Room for a three-letter code and its terminator.
    UChar code[4] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucurr_forLocale(id.c_str(), code, 4, &status);
    if (U_FAILURE(status) || length <= 0) return {};
    return ToUtf8(code, length);
}

std::optional<NumberFormatInfo> Cultures::NumberFormat(std::string_view culture) {
    const std::string id(culture);
    UErrorCode status = U_ZERO_ERROR;
    // The handle owns the formatter from here on, so every return below closes it.
    const NumberFormatHandle format(unum_open(UNUM_CURRENCY, nullptr, 0, id.c_str(), nullptr, &status));
    if (U_FAILURE(status) || !format) return std::nullopt;
    NumberFormatInfo info;
    info.CultureName = id;
    info.CurrencySymbol = Symbol(format.get(), UNUM_CURRENCY_SYMBOL);
    // The digit count follows the culture's currency, for example 0 for yen and 2 for US dollars.
    info.CurrencyDecimalDigits = unum_getAttribute(format.get(), UNUM_MAX_FRACTION_DIGITS);
    info.CurrencyDecimalSeparator = Symbol(format.get(), UNUM_MONETARY_SEPARATOR_SYMBOL);
    info.CurrencyGroupSeparator = Symbol(format.get(), UNUM_MONETARY_GROUPING_SEPARATOR_SYMBOL);
    info.NumberDecimalSeparator = Symbol(format.get(), UNUM_DECIMAL_SEPARATOR_SYMBOL);
    info.NumberGroupSeparator = Symbol(format.get(), UNUM_GROUPING_SEPARATOR_SYMBOL);
    info.NegativeSign = Symbol(format.get(), UNUM_MINUS_SIGN_SYMBOL);
    return info;
}

const NumberFormatInfo& Cultures::CurrentNumberFormat() {
    // The default member values of NumberFormatInfo are the invariant format, so nothing needs
    // filling in.
    static const NumberFormatInfo invariant;
    return invariant;
}

}  // namespace Pallex
