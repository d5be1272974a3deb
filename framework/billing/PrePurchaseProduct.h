// The purchase about to be started: what the core hands to the pre-purchase step and
// then to the store back-end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/billing/GoogleIabProrationMode.h"

namespace Pallex::Billing {

class PrePurchaseProduct {
public:
    PrePurchaseProduct() = default;

    GoogleIabProrationMode ProrationMode() const noexcept { return prorationMode_; }
    void SetProrationMode(GoogleIabProrationMode value) noexcept { prorationMode_ = value; }
    const std::optional<std::string>& Id() const noexcept { return id_; }
    void SetId(std::optional<std::string> value) { id_ = std::move(value); }
    const std::optional<std::string>& Type() const noexcept { return type_; }
    void SetType(std::optional<std::string> value) { type_ = std::move(value); }
    // The subscription this purchase replaces; null for a plain purchase.
    const std::optional<std::string>& ProductIdToReplace() const noexcept { return productIdToReplace_; }
    void SetProductIdToReplace(std::optional<std::string> value) { productIdToReplace_ = std::move(value); }
    // The player's current subscriptions, when the back-end supplies them.
    const std::vector<std::string>& SubscribedProductIds() const noexcept { return subscribedProductIds_; }
    void SetSubscribedProductIds(std::vector<std::string> value) { subscribedProductIds_ = std::move(value); }
    const std::optional<std::string>& AccountId() const noexcept { return accountId_; }
    void SetAccountId(std::optional<std::string> value) { accountId_ = std::move(value); }
    const std::optional<std::string>& ProfileId() const noexcept { return profileId_; }
    void SetProfileId(std::optional<std::string> value) { profileId_ = std::move(value); }
    const std::optional<std::string>& BasePlanId() const noexcept { return basePlanId_; }
    void SetBasePlanId(std::optional<std::string> value) { basePlanId_ = std::move(value); }
    const std::optional<std::string>& OfferId() const noexcept { return offerId_; }
    void SetOfferId(std::optional<std::string> value) { offerId_ = std::move(value); }

private:
    GoogleIabProrationMode prorationMode_ = GoogleIabProrationMode::ImmediateWithTimeProration;
    std::optional<std::string> id_;
    std::optional<std::string> type_;
    std::optional<std::string> productIdToReplace_;
    std::vector<std::string> subscribedProductIds_;
    std::optional<std::string> accountId_;
    std::optional<std::string> profileId_;
    std::optional<std::string> basePlanId_;
    std::optional<std::string> offerId_;
};

}  // namespace Pallex::Billing
