// The older form of a Play product detail, with snake-case price members and without a
// subscription plan or offer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/JsonValue.h"

namespace Pallex::Billing {

class GoogleIabSkuDetail {
public:
    // Reads "productId", "type", "price", "price_amount_micros", "price_currency_code",
    // "title" and "description" as the product detail does.
    explicit GoogleIabSkuDetail(const JsonObject& dict);

    const std::optional<std::string>& ProductId() const noexcept { return productId_; }
    void SetProductId(std::optional<std::string> value) { productId_ = std::move(value); }
    const std::optional<std::string>& Type() const noexcept { return type_; }
    void SetType(std::optional<std::string> value) { type_ = std::move(value); }
    const std::optional<std::string>& Price() const noexcept { return price_; }
    void SetPrice(std::optional<std::string> value) { price_ = std::move(value); }
    const std::optional<std::string>& FormattedPrice() const noexcept { return formattedPrice_; }
    void SetFormattedPrice(std::optional<std::string> value) { formattedPrice_ = std::move(value); }
    std::int64_t PriceAmountMicros() const noexcept { return priceAmountMicros_; }
    void SetPriceAmountMicros(std::int64_t value) noexcept { priceAmountMicros_ = value; }
    const std::optional<std::string>& PriceCurrencyCode() const noexcept { return priceCurrencyCode_; }
    void SetPriceCurrencyCode(std::optional<std::string> value) { priceCurrencyCode_ = std::move(value); }
    const std::optional<std::string>& Title() const noexcept { return title_; }
    void SetTitle(std::optional<std::string> value) { title_ = std::move(value); }
    const std::optional<std::string>& Description() const noexcept { return description_; }
    void SetDescription(std::optional<std::string> value) { description_ = std::move(value); }

    std::string ToString() const;

private:
    std::optional<std::string> productId_;
    std::optional<std::string> type_;
    std::optional<std::string> price_;
    std::optional<std::string> formattedPrice_;
    std::int64_t priceAmountMicros_ = 0;
    std::optional<std::string> priceCurrencyCode_;
    std::optional<std::string> title_;
    std::optional<std::string> description_;
};

}  // namespace Pallex::Billing
