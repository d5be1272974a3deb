// The platform's locale data: which cultures name a region, the currency of a culture's
// region and a culture's number format. The host's current culture is the invariant one
// (decimal point ".", group separator ","), so numbers written as text read the same on
// every device and server.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pallex {

// How one culture writes numbers and amounts of money.
struct NumberFormatInfo {
    std::string CultureName;  // empty for the invariant culture
    std::string CurrencySymbol = "\xC2\xA4";
    int CurrencyDecimalDigits = 2;
    std::string CurrencyDecimalSeparator = ".";
    std::string CurrencyGroupSeparator = ",";
    std::string NumberDecimalSeparator = ".";
    std::string NumberGroupSeparator = ",";
    std::string NegativeSign = "-";

    friend bool operator==(const NumberFormatInfo&, const NumberFormatInfo&) = default;
};

class Cultures {
public:
    Cultures() = delete;

    // The available cultures that name a region, in the locale database's own order
    // (locale ids such as "en_US").
    static const std::vector<std::string>& SpecificCultureNames();

    // The region code of a culture's locale id; empty when it names none.
    static std::string RegionOf(std::string_view culture);

    // The ISO 4217 code of the currency in use in a region ("JP" gives "JPY"); empty when
    // the database knows none.
    static std::string RegionCurrencyCode(std::string_view region);

    // The culture's number format; nullopt when the database has none for it.
    static std::optional<NumberFormatInfo> NumberFormat(std::string_view culture);

    // The number format of the current (invariant) culture.
    static const NumberFormatInfo& CurrentNumberFormat();
};

}  // namespace Pallex
