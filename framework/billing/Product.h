// A product as a store describes it, with the currency of its price.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/billing/Currency.h"

namespace Pallex::Billing {

class Product {
public:
    // Only the store's product code; everything else null and no currency.
    explicit Product(std::optional<std::string> id);
    Product(std::optional<std::string> id, std::optional<std::string> type, std::optional<std::string> title,
            std::optional<std::string> description, std::optional<std::string> price,
            std::optional<std::string> formattedPrice, std::shared_ptr<const Billing::Currency> currency);
    Product(std::optional<std::string> id, std::optional<std::string> type, std::optional<std::string> title,
            std::optional<std::string> description, std::optional<std::string> price,
            std::optional<std::string> formattedPrice, std::shared_ptr<const Billing::Currency> currency,
            std::optional<std::string> basePlanId, std::optional<std::string> offerId);

    const std::optional<std::string>& Id() const noexcept { return id_; }
    void SetId(std::optional<std::string> value) { id_ = std::move(value); }
    // ProductType::Inapp or ProductType::Subscription.
    const std::optional<std::string>& Type() const noexcept { return type_; }
    void SetType(std::optional<std::string> value) { type_ = std::move(value); }
    const std::optional<std::string>& Title() const noexcept { return title_; }
    void SetTitle(std::optional<std::string> value) { title_ = std::move(value); }
    const std::optional<std::string>& Description() const noexcept { return description_; }
    void SetDescription(std::optional<std::string> value) { description_ = std::move(value); }
    // The price as plain decimal text.
    const std::optional<std::string>& Price() const noexcept { return price_; }
    void SetPrice(std::optional<std::string> value) { price_ = std::move(value); }
    // The store's localized price text, shown to the player and sent to the game server.
    const std::optional<std::string>& FormattedPrice() const noexcept { return formattedPrice_; }
    void SetFormattedPrice(std::optional<std::string> value) { formattedPrice_ = std::move(value); }
    const std::optional<std::string>& BasePlanId() const noexcept { return basePlanId_; }
    void SetBasePlanId(std::optional<std::string> value) { basePlanId_ = std::move(value); }
    const std::optional<std::string>& OfferId() const noexcept { return offerId_; }
    void SetOfferId(std::optional<std::string> value) { offerId_ = std::move(value); }

    // The currency's code and symbol; null for a product without a currency.
    std::optional<std::string> CurrencyCode() const;
    std::optional<std::string> CurrencySymbol() const;

    std::string ToString() const;

private:
    std::optional<std::string> id_;
    std::optional<std::string> type_;
    std::optional<std::string> title_;
    std::optional<std::string> description_;
    std::optional<std::string> price_;
    std::optional<std::string> formattedPrice_;
    std::optional<std::string> basePlanId_;
    std::optional<std::string> offerId_;
    std::shared_ptr<const Billing::Currency> currency_;
};

}  // namespace Pallex::Billing
