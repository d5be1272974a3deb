#include "framework/billing/PurchasedProduct.h"

#include "framework/core/Exceptions.h"

namespace Pallex::Billing {

namespace {

void AddText(StringDictionary& entries, bool given, const std::string& key,
             const std::optional<std::string>& value) {
    if (given && value && !value->empty()) entries.emplace_back(key, *value);
}

void AddTruth(StringDictionary& entries, bool given, const std::string& key, bool value) {
    if (given) entries.emplace_back(key, value ? "True" : "False");
}

}  // namespace

PurchasedProduct::PurchasedProduct(std::optional<std::string> id, std::optional<std::string> transactionId,
                                   std::optional<std::string> receipt, std::int64_t transactionDate,
                                   std::optional<std::string> originalTransactionId)
    : originalTransactionId_(std::move(originalTransactionId)),
      transactionId_(std::move(transactionId)),
      transactionDate_(UnixEpoch::ToDateTime(transactionDate)),
      isIos_(true) {
    SetId(std::move(id));
    SetReceipt(std::move(receipt));
}

PurchasedProduct::PurchasedProduct(std::optional<std::string> id, std::optional<std::string> type,
                                   std::optional<std::string> signedData,
                                   std::optional<std::string> signature, std::optional<std::string> orderId,
                                   std::optional<std::string> packageName, std::int64_t purchaseTime,
                                   std::optional<std::string> purchaseToken, bool autoRenewing,
                                   bool acknowledged)
    : isAndroid_(true) {
    SetId(std::move(id));
    SetType(std::move(type));
    SetSignedData(std::move(signedData));
    SetSignature(std::move(signature));
    SetOrderId(std::move(orderId));
    SetPackageName(std::move(packageName));
    SetPurchaseTime(purchaseTime);
    SetPurchaseToken(std::move(purchaseToken));
    SetAutoRenewing(autoRenewing);
    SetAcknowledged(acknowledged);
}

PurchasedProduct::PurchasedProduct(std::optional<std::string> id, std::optional<std::string> orderId)
    : isSteam_(true) {
    SetId(std::move(id));
    SetOrderId(std::move(orderId));
}

PurchasedProduct::PurchasedProduct(std::optional<std::string> id) { SetId(std::move(id)); }

PurchasedProduct::PurchasedProduct(const PrePurchaseProduct& product) {
    SetId(product.Id());
    SetType(product.Type());
}

PurchasedProduct::PurchasedProduct(std::optional<std::string> id, std::optional<std::string> type,
                                   std::optional<std::string> jsonData, std::optional<std::string> orderId,
                                   std::optional<std::string> purchaseToken)
    : isAppStoreOther_(true) {
    SetId(std::move(id));
    SetType(std::move(type));
    SetStorePurchaseJsonString(std::move(jsonData));
    SetOrderId(std::move(orderId));
    SetPurchaseToken(std::move(purchaseToken));
}

void PurchasedProduct::SetId(std::optional<std::string> value) {
    id_ = std::move(value);
    isset.Id = true;
}
void PurchasedProduct::SetType(std::optional<std::string> value) {
    type_ = std::move(value);
    isset.Type = true;
}
void PurchasedProduct::SetReceipt(std::optional<std::string> value) {
    receipt_ = std::move(value);
    isset.Receipt = true;
}
void PurchasedProduct::SetSignedData(std::optional<std::string> value) {
    signedData_ = std::move(value);
    isset.SignedData = true;
}
void PurchasedProduct::SetSignature(std::optional<std::string> value) {
    signature_ = std::move(value);
    isset.Signature = true;
}
void PurchasedProduct::SetOrderId(std::optional<std::string> value) {
    orderId_ = std::move(value);
    isset.OrderId = true;
}
void PurchasedProduct::SetPackageName(std::optional<std::string> value) {
    packageName_ = std::move(value);
    isset.PackageName = true;
}
void PurchasedProduct::SetPurchaseTime(std::int64_t value) {
    purchaseTime_ = value;
    isset.PurchaseTime = true;
}
void PurchasedProduct::SetPurchaseToken(std::optional<std::string> value) {
    purchaseToken_ = std::move(value);
    isset.PurchaseToken = true;
}
void PurchasedProduct::SetAutoRenewing(bool value) {
    autoRenewing_ = value;
    isset.AutoRenewing = true;
}
void PurchasedProduct::SetAcknowledged(bool value) {
    acknowledged_ = value;
    isset.Acknowledged = true;
}
void PurchasedProduct::SetStorePurchaseJsonString(std::optional<std::string> value) {
    storePurchaseJsonString_ = std::move(value);
    isset.StorePurchaseJsonString = true;
}

StringDictionary PurchasedProduct::ToDictionary() const {
    if (isIos_) return ToDictionary("product_id", "receipt");
    if (isAndroid_) {
        return ToDictionary("product_id", "type", "signed_data", "base64_signature", "order_id",
                            "package_name", "purchase_time", "purchase_token", "autoRenewing",
                            "acknowledged");
    }
    if (isSteam_) return ToSteamDictionary();
    if (isEngineEditor_) return ToDictionary("product_id");
    if (isAppStoreOther_)
        return ToDictionary("product_id", "type", "signed_data", "order_id", "purchase_token");
    throw InvalidOperationException("Unsupported platform");
}

StringDictionary PurchasedProduct::ToDictionary(const std::string& productIdKey,
                                                const std::string& receiptKey) const {
    StringDictionary entries;
    AddText(entries, isset.Id, productIdKey, id_);
    AddText(entries, isset.Receipt, receiptKey, receipt_);
    return entries;
}

StringDictionary PurchasedProduct::ToDictionary(
    const std::string& productIdKey, const std::string& typeKey, const std::string& signedDataKey,
    const std::string& signatureKey, const std::string& orderIdKey, const std::string& packageNameKey,
    const std::string& purchaseTimeKey, const std::string& purchaseTokenKey,
    const std::string& autoRenewingKey, const std::string& acknowledgedKey) const {
    StringDictionary entries;
    AddText(entries, isset.Id, productIdKey, id_);
    AddText(entries, isset.Type, typeKey, type_);
    AddText(entries, isset.SignedData, signedDataKey, signedData_);
    AddText(entries, isset.Signature, signatureKey, signature_);
    AddText(entries, isset.OrderId, orderIdKey, orderId_);
    AddText(entries, isset.PackageName, packageNameKey, packageName_);
    if (isset.PurchaseTime && purchaseTime_ >= 0)
        entries.emplace_back(purchaseTimeKey, std::to_string(purchaseTime_));
    AddText(entries, isset.PurchaseToken, purchaseTokenKey, purchaseToken_);
    AddTruth(entries, isset.AutoRenewing, autoRenewingKey, autoRenewing_);
    AddTruth(entries, isset.Acknowledged, acknowledgedKey, acknowledged_);
    return entries;
}

StringDictionary PurchasedProduct::ToDictionary(const std::string& productIdKey) const {
    StringDictionary entries;
    AddText(entries, isset.Id, productIdKey, id_);
    return entries;
}

StringDictionary PurchasedProduct::ToDictionary(const std::string& productIdKey, const std::string& typeKey,
                                                const std::string& signedDataKey,
                                                const std::string& orderIdKey,
                                                const std::string& purchaseTokenKey) const {
    StringDictionary entries;
    AddText(entries, isset.Id, productIdKey, id_);
    AddText(entries, isset.Type, typeKey, type_);
    AddText(entries, isset.StorePurchaseJsonString, signedDataKey, storePurchaseJsonString_);
    AddText(entries, isset.OrderId, orderIdKey, orderId_);
    AddText(entries, isset.PurchaseToken, purchaseTokenKey, purchaseToken_);
    return entries;
}

StringDictionary PurchasedProduct::ToSteamDictionary() const {
    return ToSteamDictionary("product_id", "order_id");
}

StringDictionary PurchasedProduct::ToSteamDictionary(const std::string& productIdKey,
                                                     const std::string& orderIdKey) const {
    StringDictionary entries;
    AddText(entries, isset.Id, productIdKey, id_);
    AddText(entries, isset.OrderId, orderIdKey, orderId_);
    return entries;
}

}  // namespace Pallex::Billing
