/*
 * Gives a currency its symbol from a fixed table and its number format from the culture data. The
 * two are looked up separately: Resolve reads only the table, and the format is searched for when
 * Formatter is first called. Formats found by code are shared by the whole process through a cache
 * under a lock.
 */
#include "framework/billing/Currency.h"

#include <cctype>
#include <utility>

namespace Pallex::Billing {

namespace {

// Right-to-left mark closing each Arabic abbreviation.
#define PALLEX_RLM "\u200F"

// Built on first use and then only read. Keys are matched exactly, so "usd" finds nothing. GEL and
// RON are present with empty symbols, which TableSymbol's callers can't tell from a missing code.
const std::map<std::string, std::string>& SymbolTable() {
    static const std::map<std::string, std::string> table = {
        {"AED", "د.إ." PALLEX_RLM},
        {"AFN", "؋"},
        {"ALL", "Lekë"},
        {"AMD", "դր."},
        {"ARS", "$"},
        {"AUD", "$"},
        {"AZN", "man."},
        {"BAM", "KM"},
        {"BDT", "৳"},
        {"BGN", "лв."},
        {"BHD", "د.ب." PALLEX_RLM},
        {"BOB", "Bs"},
        {"BRL", "R$"},
        {"BYR", "р."},
        {"BZD", "$"},
        {"CAD", "$"},
        {"CHF", "CHF"},
        {"CLP", "$"},
        {"CNY", "\u00A5"},
        {"COP", "$"},
        {"CRC", "₡"},
        {"CZK", "Kč"},
        {"DKK", "kr"},
        {"DOP", "$"},
        {"DZD", "د.ج." PALLEX_RLM},
        {"EGP", "ج.م." PALLEX_RLM},
        {"ETB", "ብር"},
        {"EUR", "€"},
        {"GBP", "£"},
        {"GEL", ""},
        {"GTQ", "Q"},
        {"HKD", "$"},
        {"HNL", "L"},
        {"HRK", "kn"},
        {"HUF", "Ft"},
        {"IDR", "Rp"},
        {"ILS", "₪"},
        {"INR", "₹"},
        {"IQD", "د.ع." PALLEX_RLM},
        {"IRR", "ریال"},
        {"ISK", "kr"},
        {"JMD", "$"},
        {"JOD", "د.أ." PALLEX_RLM},
        {"JPY", "\uFFE5"},
        {"KES", "Ksh"},
        {"KHR", "៛"},
        {"KRW", "₩"},
        {"KWD", "د.ك." PALLEX_RLM},
        {"KZT", "₸"},
        {"LAK", "₭"},
        {"LBP", "ل.ل." PALLEX_RLM},
        {"LKR", "රු."},
        {"LTL", "Lt"},
        {"LYD", "د.ل." PALLEX_RLM},
        {"MAD", "د.م." PALLEX_RLM},
        {"MKD", "ден"},
        {"MOP", "MOP$"},
        {"MXN", "$"},
        {"MYR", "RM"},
        {"NGN", "₦"},
        {"NIO", "C$"},
        {"NOK", "kr"},
        {"NPR", "नेरू"},
        {"NZD", "$"},
        {"OMR", "ر.ع." PALLEX_RLM},
        {"PAB", "B/."},
        {"PEN", "S/."},
        {"PHP", "₱"},
        {"PKR", "Rs"},
        {"PLN", "zł"},
        {"PYG", "₲"},
        {"QAR", "ر.ق." PALLEX_RLM},
        {"RON", ""},
        {"RSD", "din."},
        {"RUB", "руб."},
        {"RUR", "р."},
        {"RWF", "RF"},
        {"SAR", "ر.س." PALLEX_RLM},
        {"SEK", "kr"},
        {"SGD", "$"},
        {"SYP", "ل.س." PALLEX_RLM},
        {"THB", "฿"},
        {"TJS", "сом"},
        {"TND", "د.ت." PALLEX_RLM},
        {"TRL", "TL"},
        {"TRY", "₺"},
        {"TTD", "$"},
        {"TWD", "NT$"},
        {"UAH", "₴"},
        {"USD", "$"},
        {"UYU", "$"},
        {"UZS", "so\u02BBm"},
        {"VEF", "Bs."},
        {"VND", "₫"},
        {"YER", "ر.ي." PALLEX_RLM},
        {"ZAR", "R"},
    };
    return table;
}

#undef PALLEX_RLM

// The table symbol of the code; empty when there is none or it is empty.
std::string TableSymbol(const std::optional<std::string>& code) {
    if (!code || code->empty()) return {};
    const auto& table = SymbolTable();
    const auto found = table.find(*code);
    return found == table.end() ? std::string() : found->second;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, which bytes above 127 may give.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Guards FormatCache; hold it for every access to the map.
std::mutex formatCacheLock;
std::map<std::string, std::shared_ptr<const NumberFormatInfo>>& FormatCache() {
    static std::map<std::string, std::shared_ptr<const NumberFormatInfo>> cache;
    return cache;
}

// Walks the cultures in list order and takes the first whose region uses the currency, ignoring
// case. A currency used in several regions therefore gets its format from whichever culture is
// listed first.
NumberFormatInfo FindNumberFormat(const std::string& code) {
    const std::string wanted = Lower(code);
    for (const std::string& culture : Cultures::SpecificCultureNames()) {
        if (Lower(Cultures::RegionCurrencyCode(Cultures::RegionOf(culture))) != wanted) continue;
        if (auto format = Cultures::NumberFormat(culture)) return *std::move(format);
        // Only the first matching culture is tried. If it has no format, the current culture's is
        // used, as for an unknown code.
        break;
    }
    return Cultures::CurrentNumberFormat();
}

}  // namespace

Currency::Currency(std::optional<std::string> code, std::optional<std::string> symbol)
    : code_(std::move(code)), symbol_(std::move(symbol)) {}

// Each object searches once, even when several threads ask together. If the search throws,
// call_once does not count it as done and the next call tries again.
std::shared_ptr<const NumberFormatInfo> Currency::Formatter() const {
    std::call_once(formatterOnce_, [this] { formatter_ = GetCurrencyFormatProviderSymbolDecimals(code_); });
    return formatter_;
}

// Never returns null: an unknown code gives a currency with an empty symbol.
std::shared_ptr<const Currency> Currency::Resolve(const std::optional<std::string>& currencyCode) {
    return std::make_shared<const Currency>(currencyCode, TableSymbol(currencyCode));
}

// Falls back for an empty symbol as well as for an unknown code, so GEL yields defaultValue. The
// result is null if defaultValue is null.
std::shared_ptr<const Currency> Currency::Resolve(const std::optional<std::string>& currencyCode,
                                                  std::shared_ptr<const Currency> defaultValue) {
    std::string symbol = TableSymbol(currencyCode);
    if (symbol.empty()) return defaultValue;
    return std::make_shared<const Currency>(currencyCode, std::move(symbol));
}

std::shared_ptr<const NumberFormatInfo> Currency::GetCurrencyFormatProviderSymbolDecimals(
    const std::optional<std::string>& currencyCode) {
    if (!currencyCode || currencyCode->empty()) {
        // Not cached, so each call without a code reads the current culture anew.
        return std::make_shared<const NumberFormatInfo>(Cultures::CurrentNumberFormat());
    }
    // RUB is looked up as RUR and TRY as TRL, and each pair shares one cache entry. The match is
    // exact, so "rub" is searched as it stands and cached under its own key.
    const std::string code = *currencyCode == "RUB" ? "RUR" : *currencyCode == "TRY" ? "TRL" : *currencyCode;
    // Held through the search, so two threads don't search for the same code. The mutex is not
    // recursive: nothing called below may come back into this method.
    const std::lock_guard<std::mutex> hold(formatCacheLock);
    auto& cache = FormatCache();
    if (const auto found = cache.find(code); found != cache.end()) return found->second;
    NumberFormatInfo format = FindNumberFormat(code);
    // Uses the same full-width sign as the symbol table, whatever the culture supplies.
    if (code == "JPY") format.CurrencySymbol = "\uFFE5";
    // The current-culture fallback is cached too, so an unknown code keeps the format of its first
    // request even if the culture changes later.
    return cache.emplace(code, std::make_shared<const NumberFormatInfo>(std::move(format))).first->second;
}

const std::map<std::string, std::string>& Currency::CurrencySymbolMap() { return SymbolTable(); }

}  // namespace Pallex::Billing
