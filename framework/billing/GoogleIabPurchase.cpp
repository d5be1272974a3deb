#include "framework/billing/GoogleIabPurchase.h"

#include "framework/billing/RecordReading.h"

namespace Pallex::Billing {

namespace {

std::string Redacted(const std::optional<std::string>& secret) { return secret ? "<redacted>" : ""; }

}  // namespace

GoogleIabPurchase::GoogleIabPurchase(const JsonObject& dict)
    : itemType_(detail::ReadString(dict, "itemType")),
      orderId_(detail::ReadString(dict, "orderId")),
      packageName_(detail::ReadString(dict, "packageName")),
      productId_(detail::ReadString(dict, "productId")),
      accountId_(detail::ReadString(dict, "accountId")),
      profileId_(detail::ReadString(dict, "profileId")),
      purchaseTime_(detail::ReadInt64(dict, "purchaseTime").value_or(0)),
      developerPayload_(detail::ReadString(dict, "developerPayload")),
      purchaseToken_(detail::ReadString(dict, "purchaseToken")),
      originalJson_(detail::ReadString(dict, "originalJson")),
      signature_(detail::ReadString(dict, "signature")),
      autoRenewing_(detail::ReadBoolean(dict, "autoRenewing").value_or(false)),
      acknowledged_(detail::ReadBoolean(dict, "acknowledged").value_or(false)),
      isPending_(detail::ReadBoolean(dict, "isPending").value_or(false)) {}

std::string GoogleIabPurchase::ToString() const {
    return "ItemType:" + itemType_.value_or("") + "\nOrderId:" + orderId_.value_or("") +
           "\nPackageName:" + packageName_.value_or("") + "\nProductId:" + productId_.value_or("") +
           "\nAccountId:" + accountId_.value_or("") + "\nProfileId:" + profileId_.value_or("") +
           "\nPurchaseTime:" + std::to_string(purchaseTime_) +
           "\nDeveloperPayload:" + developerPayload_.value_or("") +
           "\nPurchaseToken:" + Redacted(purchaseToken_) + "\nSignature:" + Redacted(signature_) +
           "\nAutoRenewing:" + detail::TruthText(autoRenewing_) +
           "\nAcknowledged:" + detail::TruthText(acknowledged_) +
           "\nOriginalJson:" + Redacted(originalJson_) + "\nIsPending:" + detail::TruthText(isPending_);
}

}  // namespace Pallex::Billing
