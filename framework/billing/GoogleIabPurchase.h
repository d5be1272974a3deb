// One Play store purchase, read from the billing bridge's JSON. The original JSON is
// kept verbatim: it is the signed text the game server verifies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/JsonValue.h"

namespace Pallex::Billing {

class GoogleIabPurchase {
public:
    // Reads "itemType", "orderId", "packageName", "productId", "accountId", "profileId",
    // "purchaseTime", "developerPayload", "purchaseToken", "originalJson", "signature",
    // "autoRenewing", "acknowledged" and "isPending". A member that cannot be converted
    // raises FormatException.
    explicit GoogleIabPurchase(const JsonObject& dict);

    const std::optional<std::string>& ItemType() const noexcept { return itemType_; }
    void SetItemType(std::optional<std::string> value) { itemType_ = std::move(value); }
    const std::optional<std::string>& OrderId() const noexcept { return orderId_; }
    void SetOrderId(std::optional<std::string> value) { orderId_ = std::move(value); }
    const std::optional<std::string>& PackageName() const noexcept { return packageName_; }
    void SetPackageName(std::optional<std::string> value) { packageName_ = std::move(value); }
    const std::optional<std::string>& ProductId() const noexcept { return productId_; }
    void SetProductId(std::optional<std::string> value) { productId_ = std::move(value); }
    const std::optional<std::string>& AccountId() const noexcept { return accountId_; }
    void SetAccountId(std::optional<std::string> value) { accountId_ = std::move(value); }
    const std::optional<std::string>& ProfileId() const noexcept { return profileId_; }
    void SetProfileId(std::optional<std::string> value) { profileId_ = std::move(value); }
    std::int64_t PurchaseTime() const noexcept { return purchaseTime_; }
    void SetPurchaseTime(std::int64_t value) noexcept { purchaseTime_ = value; }
    const std::optional<std::string>& DeveloperPayload() const noexcept { return developerPayload_; }
    void SetDeveloperPayload(std::optional<std::string> value) { developerPayload_ = std::move(value); }
    const std::optional<std::string>& PurchaseToken() const noexcept { return purchaseToken_; }
    void SetPurchaseToken(std::optional<std::string> value) { purchaseToken_ = std::move(value); }
    const std::optional<std::string>& OriginalJson() const noexcept { return originalJson_; }
    void SetOriginalJson(std::optional<std::string> value) { originalJson_ = std::move(value); }
    const std::optional<std::string>& Signature() const noexcept { return signature_; }
    void SetSignature(std::optional<std::string> value) { signature_ = std::move(value); }
    bool AutoRenewing() const noexcept { return autoRenewing_; }
    void SetAutoRenewing(bool value) noexcept { autoRenewing_ = value; }
    bool Acknowledged() const noexcept { return acknowledged_; }
    void SetAcknowledged(bool value) noexcept { acknowledged_ = value; }
    bool IsPending() const noexcept { return isPending_; }
    void SetIsPending(bool value) noexcept { isPending_ = value; }

    // A text for logs. The token, the signature and the signed JSON are shown as
    // "<redacted>" (empty when absent): logs never carry what proves a purchase.
    std::string ToString() const;

private:
    std::optional<std::string> itemType_;
    std::optional<std::string> orderId_;
    std::optional<std::string> packageName_;
    std::optional<std::string> productId_;
    std::optional<std::string> accountId_;
    std::optional<std::string> profileId_;
    std::int64_t purchaseTime_ = 0;
    std::optional<std::string> developerPayload_;
    std::optional<std::string> purchaseToken_;
    std::optional<std::string> originalJson_;
    std::optional<std::string> signature_;
    bool autoRenewing_ = false;
    bool acknowledged_ = false;
    bool isPending_ = false;
};

}  // namespace Pallex::Billing
