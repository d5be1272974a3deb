// A product as an iOS store bridge describes it, read from the bridge's JSON object:
// members are looked up by their exact names, an absent one leaves null (or zero), a text
// is taken only from a JSON text.
#pragma once

#include <optional>
#include <string>

#include "framework/core/JsonValue.h"

namespace Pallex::Billing {

class AppleStoreKitProduct {
public:
    // A "price" that is neither a number, a truth value nor a decimal text raises
    // FormatException naming the member.
    explicit AppleStoreKitProduct(const JsonObject& dict);

    const std::optional<std::string>& LocalizedDescription() const noexcept { return localizedDescription_; }
    const std::optional<std::string>& LocalizedTitle() const noexcept { return localizedTitle_; }
    // The price as exact decimal text ("0.99", "120"). A floating number is taken with at
    // most 15 significant digits; one that this does not give back exactly is logged
    // and read as "0".
    const std::string& Price() const noexcept { return price_; }
    const std::optional<std::string>& FormattedPrice() const noexcept { return formattedPrice_; }
    const std::optional<std::string>& CurrencyCode() const noexcept { return currencyCode_; }
    const std::optional<std::string>& CurrencySymbol() const noexcept { return currencySymbol_; }
    const std::optional<std::string>& CountryCode() const noexcept { return countryCode_; }
    const std::optional<std::string>& ProductIdentifier() const noexcept { return productIdentifier_; }

    std::string ToString() const;

private:
    std::optional<std::string> localizedDescription_;
    std::optional<std::string> localizedTitle_;
    std::string price_ = "0";
    std::optional<std::string> formattedPrice_;
    std::optional<std::string> currencyCode_;
    std::optional<std::string> currencySymbol_;
    std::optional<std::string> countryCode_;
    std::optional<std::string> productIdentifier_;
};

}  // namespace Pallex::Billing
