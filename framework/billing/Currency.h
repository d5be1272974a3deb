// The currency of a product's price: its ISO 4217 code, the symbol the billing core
// shows for it, and the number format of a culture whose region uses it. Currencies are
// shared and never change once made.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "framework/core/Cultures.h"

namespace Pallex::Billing {

class Currency {
public:
    Currency(std::optional<std::string> code, std::optional<std::string> symbol);
    Currency(const Currency&) = delete;
    Currency& operator=(const Currency&) = delete;

    const std::optional<std::string>& Code() const noexcept { return code_; }
    const std::optional<std::string>& Symbol() const noexcept { return symbol_; }

    // The number format for this code, looked up on first use and then kept.
    std::shared_ptr<const NumberFormatInfo> Formatter() const;

    // A new currency of the code with its symbol from the table; the symbol is "" when
    // the code is null, empty, unknown or has an empty table symbol.
    static std::shared_ptr<const Currency> Resolve(const std::optional<std::string>& currencyCode);
    // The same lookup, answering defaultValue itself where the other gives symbol "".
    static std::shared_ptr<const Currency> Resolve(const std::optional<std::string>& currencyCode,
                                                   std::shared_ptr<const Currency> defaultValue);

    // The number format of the first culture (in the locale database's order) whose
    // region uses the currency, "RUB" looked up as "RUR" and "TRY" as "TRL"; the current
    // culture's format when none does, and for a null or empty code (not kept). "JPY"
    // shows "￥" as its symbol. Each looked-up code is computed once per process.
    static std::shared_ptr<const NumberFormatInfo> GetCurrencyFormatProviderSymbolDecimals(
        const std::optional<std::string>& currencyCode);

    // The 96 codes the billing core knows a symbol for.
    static const std::map<std::string, std::string>& CurrencySymbolMap();

private:
    mutable std::once_flag formatterOnce_;
    mutable std::shared_ptr<const NumberFormatInfo> formatter_;
    std::optional<std::string> code_;
    std::optional<std::string> symbol_;
};

}  // namespace Pallex::Billing
