// Why a purchase failed (or, for a deferred payment, why it has not completed), with one
// flag per kind; each factory sets exactly one.
#pragma once

#include <optional>
#include <string>

#include "framework/billing/PurchasedResponseKind.h"
#include "framework/billing/QueryError.h"

namespace Pallex::Billing {

class PurchaseError {
public:
    using Text = std::optional<std::string>;

    // No kind set; the server's result kind is ProcessedSuccessfully.
    PurchaseError(Text productId, Text message);

    static PurchaseError BillingNotSupported(Text productId, Text message);
    static PurchaseError FailedOnPrePurchase(Text productId, Text message);
    static PurchaseError DeferredOnPlatformPurchase(Text productId, Text message);
    static PurchaseError FailedOnPlatformPurchase(Text productId, Text message);
    // With the result kind Unknown.
    static PurchaseError FailedOnPurchasedRequest(Text productId, Text message);
    static PurchaseError FailedOnPurchasedRequest(Text productId, Text message,
                                                  Billing::PurchasedResponseKind purchasedResponseKind);
    static PurchaseError FailedOnPlatformFinishPurchase(Text productId, Text message);
    static PurchaseError FailedOnReQuery(Text productId, Text message);
    // The query error's message, and the query error kept with it.
    static PurchaseError FailedOnReQuery(Text productId, const Billing::QueryError& queryError);
    static PurchaseError Cancelled(Text productId, Text message);
    static PurchaseError InvalidOperation(Text productId, Text message);
    static PurchaseError MaintenaceAppServer(Text productId, Text message);
    static PurchaseError FailedOnRefreshReceipt(Text productId, Text message);
    static PurchaseError CanceledByAppPausing(Text productId, Text message);
    static PurchaseError FailedIAPPromoProduct(Text productId, Text message);

    bool IsBillingNotSupported() const noexcept { return isBillingNotSupported_; }
    void SetIsBillingNotSupported(bool value) noexcept { isBillingNotSupported_ = value; }
    bool IsFailedOnPrePurchase() const noexcept { return isFailedOnPrePurchase_; }
    void SetIsFailedOnPrePurchase(bool value) noexcept { isFailedOnPrePurchase_ = value; }
    bool IsDeferredOnPlatformPurchase() const noexcept { return isDeferredOnPlatformPurchase_; }
    void SetIsDeferredOnPlatformPurchase(bool value) noexcept { isDeferredOnPlatformPurchase_ = value; }
    bool IsFailedOnPlatformPurchase() const noexcept { return isFailedOnPlatformPurchase_; }
    void SetIsFailedOnPlatformPurchase(bool value) noexcept { isFailedOnPlatformPurchase_ = value; }
    bool IsFailedOnPurchasedRequest() const noexcept { return isFailedOnPurchasedRequest_; }
    void SetIsFailedOnPurchasedRequest(bool value) noexcept { isFailedOnPurchasedRequest_ = value; }
    bool IsFailedOnPlatformFinishPurchase() const noexcept { return isFailedOnPlatformFinishPurchase_; }
    void SetIsFailedOnPlatformFinishPurchase(bool value) noexcept {
        isFailedOnPlatformFinishPurchase_ = value;
    }
    bool IsFailedOnReQuery() const noexcept { return isFailedOnReQuery_; }
    void SetIsFailedOnReQuery(bool value) noexcept { isFailedOnReQuery_ = value; }
    bool IsCancelled() const noexcept { return isCancelled_; }
    void SetIsCancelled(bool value) noexcept { isCancelled_ = value; }
    bool IsInvalidOperation() const noexcept { return isInvalidOperation_; }
    void SetIsInvalidOperation(bool value) noexcept { isInvalidOperation_ = value; }
    bool IsMaintenanceAppServer() const noexcept { return isMaintenanceAppServer_; }
    void SetIsMaintenanceAppServer(bool value) noexcept { isMaintenanceAppServer_ = value; }
    bool IsFailedOnRefreshReceipt() const noexcept { return isFailedOnRefreshReceipt_; }
    void SetIsFailedOnRefreshReceipt(bool value) noexcept { isFailedOnRefreshReceipt_ = value; }
    bool IsCanceledByAppPausing() const noexcept { return isCanceledByAppPausing_; }
    void SetIsCanceledByAppPausing(bool value) noexcept { isCanceledByAppPausing_ = value; }
    bool IsFailedIAPPromoProduct() const noexcept { return isFailedIAPPromoProduct_; }
    void SetIsFailedIAPPromoProduct(bool value) noexcept { isFailedIAPPromoProduct_ = value; }

    const Text& ProductId() const noexcept { return productId_; }
    void SetProductId(Text value) { productId_ = std::move(value); }
    const Text& Message() const noexcept { return message_; }
    void SetMessage(Text value) { message_ = std::move(value); }
    Billing::PurchasedResponseKind PurchasedResponseKind() const noexcept { return purchasedResponseKind_; }
    void SetPurchasedResponseKind(Billing::PurchasedResponseKind value) noexcept {
        purchasedResponseKind_ = value;
    }
    // The query failure behind a re-query failure.
    const std::optional<Billing::QueryError>& QueryError() const noexcept { return queryError_; }
    void SetQueryError(std::optional<Billing::QueryError> value) { queryError_ = std::move(value); }

    // The text of the first set kind, in a fixed order, as "Kind(product): message"; the
    // message alone when none is set (a deferred purchase is not looked at).
    std::string ToString() const;

private:
    bool isBillingNotSupported_ = false;
    bool isFailedOnPrePurchase_ = false;
    bool isDeferredOnPlatformPurchase_ = false;
    bool isFailedOnPlatformPurchase_ = false;
    bool isFailedOnPurchasedRequest_ = false;
    bool isFailedOnPlatformFinishPurchase_ = false;
    bool isFailedOnReQuery_ = false;
    bool isCancelled_ = false;
    bool isInvalidOperation_ = false;
    bool isMaintenanceAppServer_ = false;
    bool isFailedOnRefreshReceipt_ = false;
    bool isCanceledByAppPausing_ = false;
    bool isFailedIAPPromoProduct_ = false;
    Text productId_;
    Text message_;
    Billing::PurchasedResponseKind purchasedResponseKind_ =
        Billing::PurchasedResponseKind::ProcessedSuccessfully;
    std::optional<Billing::QueryError> queryError_;
};

}  // namespace Pallex::Billing
