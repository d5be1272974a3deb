#include "framework/billing/Product.h"

namespace Pallex::Billing {

Product::Product(std::optional<std::string> id) : id_(std::move(id)) {}

Product::Product(std::optional<std::string> id, std::optional<std::string> type,
                 std::optional<std::string> title, std::optional<std::string> description,
                 std::optional<std::string> price, std::optional<std::string> formattedPrice,
                 std::shared_ptr<const Billing::Currency> currency)
    : Product(std::move(id), std::move(type), std::move(title), std::move(description), std::move(price),
              std::move(formattedPrice), std::move(currency), std::nullopt, std::nullopt) {}

Product::Product(std::optional<std::string> id, std::optional<std::string> type,
                 std::optional<std::string> title, std::optional<std::string> description,
                 std::optional<std::string> price, std::optional<std::string> formattedPrice,
                 std::shared_ptr<const Billing::Currency> currency, std::optional<std::string> basePlanId,
                 std::optional<std::string> offerId)
    : id_(std::move(id)),
      type_(std::move(type)),
      title_(std::move(title)),
      description_(std::move(description)),
      price_(std::move(price)),
      formattedPrice_(std::move(formattedPrice)),
      basePlanId_(std::move(basePlanId)),
      offerId_(std::move(offerId)),
      currency_(std::move(currency)) {}

std::optional<std::string> Product::CurrencyCode() const {
    return currency_ ? currency_->Code() : std::nullopt;
}

std::optional<std::string> Product::CurrencySymbol() const {
    return currency_ ? currency_->Symbol() : std::nullopt;
}

std::string Product::ToString() const {
    return "[Product: Id=" + id_.value_or("") + ", Type=" + type_.value_or("") +
           ", Title=" + title_.value_or("") + ", Description=" + description_.value_or("") +
           ", Price=" + price_.value_or("") + ", FormattedPrice=" + formattedPrice_.value_or("") +
           ", CurrencyCode=" + CurrencyCode().value_or("") +
           ", CurrencySymbol=" + CurrencySymbol().value_or("") + ", BasePlanId=" + basePlanId_.value_or("") +
           ", OfferId=" + offerId_.value_or("") + "]";
}

}  // namespace Pallex::Billing
