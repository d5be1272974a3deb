// One purchase as a store reports it, for every store the framework knows. Each request
// field carries a presence flag set when it is given, and the store that made the record
// decides which fields its request dictionary holds.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/billing/PrePurchaseProduct.h"
#include "framework/core/UnixEpoch.h"

namespace Pallex::Billing {

// Entries in insertion order.
using StringDictionary = std::vector<std::pair<std::string, std::string>>;

class PurchasedProduct {
public:
    // Which fields have been given, by a constructor or a setter.
    struct Isset {
        bool Id = false;
        bool Type = false;
        bool Receipt = false;
        bool SignedData = false;
        bool Signature = false;
        bool OrderId = false;
        bool PackageName = false;
        bool PurchaseTime = false;
        bool PurchaseToken = false;
        bool AutoRenewing = false;
        bool Acknowledged = false;
        bool StorePurchaseJsonString = false;
        bool IsEntitlementLabel = false;  // never set

        friend bool operator==(const Isset&, const Isset&) = default;
    };

    // iOS: the transaction date is Unix seconds, kept as local time.
    PurchasedProduct(std::optional<std::string> id, std::optional<std::string> transactionId,
                     std::optional<std::string> receipt, std::int64_t transactionDate,
                     std::optional<std::string> originalTransactionId);
    // Android: the store's purchase JSON travels as the signed data.
    PurchasedProduct(std::optional<std::string> id, std::optional<std::string> type,
                     std::optional<std::string> signedData, std::optional<std::string> signature,
                     std::optional<std::string> orderId, std::optional<std::string> packageName,
                     std::int64_t purchaseTime, std::optional<std::string> purchaseToken, bool autoRenewing,
                     bool acknowledged);
    // Steam.
    PurchasedProduct(std::optional<std::string> id, std::optional<std::string> orderId);
    // The development back-end. Only a real bool selects this form, so that a text given
    // as the second argument never turns into a truth value.
    template <std::same_as<bool> Bool>
    PurchasedProduct(std::optional<std::string> id, Bool isEditor) : isEngineEditor_(isEditor) {
        SetId(std::move(id));
    }
    // No store.
    explicit PurchasedProduct(std::optional<std::string> id);
    // No store: the id and type of the purchase that was started.
    explicit PurchasedProduct(const PrePurchaseProduct& product);
    // Another app store.
    PurchasedProduct(std::optional<std::string> id, std::optional<std::string> type,
                     std::optional<std::string> jsonData, std::optional<std::string> orderId,
                     std::optional<std::string> purchaseToken);

    Isset isset;

    const std::optional<std::string>& OriginalTransactionId() const noexcept {
        return originalTransactionId_;
    }
    void SetOriginalTransactionId(std::optional<std::string> value) {
        originalTransactionId_ = std::move(value);
    }
    const std::optional<std::string>& TransactionId() const noexcept { return transactionId_; }
    void SetTransactionId(std::optional<std::string> value) { transactionId_ = std::move(value); }
    const UnixEpoch::DateTime& TransactionDate() const noexcept { return transactionDate_; }
    void SetTransactionDate(UnixEpoch::DateTime value) noexcept { transactionDate_ = value; }
    // How many receipt refreshes this purchase has been offered.
    int RetryRefreshReceiptCount() const noexcept { return retryRefreshReceiptCount_; }
    void SetRetryRefreshReceiptCount(int value) noexcept { retryRefreshReceiptCount_ = value; }

    const std::optional<std::string>& Id() const noexcept { return id_; }
    void SetId(std::optional<std::string> value);
    const std::optional<std::string>& Type() const noexcept { return type_; }
    void SetType(std::optional<std::string> value);
    const std::optional<std::string>& Receipt() const noexcept { return receipt_; }
    void SetReceipt(std::optional<std::string> value);
    const std::optional<std::string>& SignedData() const noexcept { return signedData_; }
    void SetSignedData(std::optional<std::string> value);
    const std::optional<std::string>& Signature() const noexcept { return signature_; }
    void SetSignature(std::optional<std::string> value);
    const std::optional<std::string>& OrderId() const noexcept { return orderId_; }
    void SetOrderId(std::optional<std::string> value);
    const std::optional<std::string>& PackageName() const noexcept { return packageName_; }
    void SetPackageName(std::optional<std::string> value);
    std::int64_t PurchaseTime() const noexcept { return purchaseTime_; }
    void SetPurchaseTime(std::int64_t value);
    const std::optional<std::string>& PurchaseToken() const noexcept { return purchaseToken_; }
    void SetPurchaseToken(std::optional<std::string> value);
    bool AutoRenewing() const noexcept { return autoRenewing_; }
    void SetAutoRenewing(bool value);
    bool Acknowledged() const noexcept { return acknowledged_; }
    void SetAcknowledged(bool value);
    const std::optional<std::string>& StorePurchaseJsonString() const noexcept {
        return storePurchaseJsonString_;
    }
    void SetStorePurchaseJsonString(std::optional<std::string> value);

    // The store the record came from; at most one is set, by the constructor.
    bool IsIos() const noexcept { return isIos_; }
    bool IsAndroid() const noexcept { return isAndroid_; }
    bool IsSteam() const noexcept { return isSteam_; }
    bool IsEngineEditor() const noexcept { return isEngineEditor_; }
    bool IsAppStoreOther() const noexcept { return isAppStoreOther_; }

    // The request fields for the record's store (iOS, Android, Steam, development
    // back-end, other app store, in that precedence). Only given fields are written,
    // texts only when not empty, the purchase time only when not negative, the two truth
    // values as "True" or "False". InvalidOperationException "Unsupported platform" when
    // no store is set.
    StringDictionary ToDictionary() const;
    // iOS: "product_id", "receipt".
    StringDictionary ToDictionary(const std::string& productIdKey, const std::string& receiptKey) const;
    // Android: "product_id", "type", "signed_data", "base64_signature", "order_id",
    // "package_name", "purchase_time", "purchase_token", "autoRenewing", "acknowledged".
    StringDictionary ToDictionary(const std::string& productIdKey, const std::string& typeKey,
                                  const std::string& signedDataKey, const std::string& signatureKey,
                                  const std::string& orderIdKey, const std::string& packageNameKey,
                                  const std::string& purchaseTimeKey, const std::string& purchaseTokenKey,
                                  const std::string& autoRenewingKey,
                                  const std::string& acknowledgedKey) const;
    // Development back-end: "product_id".
    StringDictionary ToDictionary(const std::string& productIdKey) const;
    // Other app store: "product_id", "type", "signed_data", "order_id", "purchase_token".
    StringDictionary ToDictionary(const std::string& productIdKey, const std::string& typeKey,
                                  const std::string& signedDataKey, const std::string& orderIdKey,
                                  const std::string& purchaseTokenKey) const;
    // Steam: "product_id", "order_id".
    StringDictionary ToSteamDictionary() const;
    StringDictionary ToSteamDictionary(const std::string& productIdKey, const std::string& orderIdKey) const;

private:
    std::optional<std::string> originalTransactionId_;
    std::optional<std::string> transactionId_;
    UnixEpoch::DateTime transactionDate_;
    int retryRefreshReceiptCount_ = 0;

    std::optional<std::string> id_;
    std::optional<std::string> type_;
    std::optional<std::string> receipt_;
    std::optional<std::string> signedData_;
    std::optional<std::string> signature_;
    std::optional<std::string> orderId_;
    std::optional<std::string> packageName_;
    std::int64_t purchaseTime_ = 0;
    std::optional<std::string> purchaseToken_;
    bool autoRenewing_ = false;
    bool acknowledged_ = false;
    std::optional<std::string> storePurchaseJsonString_;

    bool isIos_ = false;
    bool isAndroid_ = false;
    bool isSteam_ = false;
    bool isEngineEditor_ = false;
    bool isAppStoreOther_ = false;
};

}  // namespace Pallex::Billing
