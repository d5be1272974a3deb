#include "framework/billing/PurchaseError.h"

namespace Pallex::Billing {

namespace {

PurchaseError With(PurchaseError error, void (PurchaseError::*set)(bool)) {
    (error.*set)(true);
    return error;
}

}  // namespace

PurchaseError::PurchaseError(Text productId, Text message)
    : productId_(std::move(productId)), message_(std::move(message)) {}

PurchaseError PurchaseError::BillingNotSupported(Text productId, Text message) {
    return With({std::move(productId), std::move(message)}, &PurchaseError::SetIsBillingNotSupported);
}
PurchaseError PurchaseError::FailedOnPrePurchase(Text productId, Text message) {
    return With({std::move(productId), std::move(message)}, &PurchaseError::SetIsFailedOnPrePurchase);
}
PurchaseError PurchaseError::DeferredOnPlatformPurchase(Text productId, Text message) {
    return With({std::move(productId), std::move(message)}, &PurchaseError::SetIsDeferredOnPlatformPurchase);
}
PurchaseError PurchaseError::FailedOnPlatformPurchase(Text productId, Text message) {
    return With({std::move(productId), std::move(message)}, &PurchaseError::SetIsFailedOnPlatformPurchase);
}
PurchaseError PurchaseError::FailedOnPurchasedRequest(Text productId, Text message) {
    return FailedOnPurchasedRequest(std::move(productId), std::move(message),
                                    Billing::PurchasedResponseKind::Unknown);
}
PurchaseError PurchaseError::FailedOnPurchasedRequest(Text productId, Text message,
                                                      Billing::PurchasedResponseKind purchasedResponseKind) {
    PurchaseError error =
        With({std::move(productId), std::move(message)}, &PurchaseError::SetIsFailedOnPurchasedRequest);
    error.purchasedResponseKind_ = purchasedResponseKind;
    return error;
}
PurchaseError PurchaseError::FailedOnPlatformFinishPurchase(Text productId, Text message) {
    return With({std::move(productId), std::move(message)},
                &PurchaseError::SetIsFailedOnPlatformFinishPurchase);
}
PurchaseError PurchaseError::FailedOnReQuery(Text productId, Text message) {
    return With({std::move(productId), std::move(message)}, &PurchaseError::SetIsFailedOnReQuery);
}
PurchaseError PurchaseError::FailedOnReQuery(Text productId, const Billing::QueryError& queryError) {
    PurchaseError error =
        With({std::move(productId), queryError.Message()}, &PurchaseError::SetIsFailedOnReQuery);
    error.queryError_ = queryError;
    return error;
}
PurchaseError PurchaseError::Cancelled(Text productId, Text message) {
    return With({std::move(productId), std::move(message)}, &PurchaseError::SetIsCancelled);
}
PurchaseError PurchaseError::InvalidOperation(Text productId, Text message) {
    return With({std::move(productId), std::move(message)}, &PurchaseError::SetIsInvalidOperation);
}
PurchaseError PurchaseError::MaintenaceAppServer(Text productId, Text message) {
    return With({std::move(productId), std::move(message)}, &PurchaseError::SetIsMaintenanceAppServer);
}
PurchaseError PurchaseError::FailedOnRefreshReceipt(Text productId, Text message) {
    return With({std::move(productId), std::move(message)}, &PurchaseError::SetIsFailedOnRefreshReceipt);
}
PurchaseError PurchaseError::CanceledByAppPausing(Text productId, Text message) {
    return With({std::move(productId), std::move(message)}, &PurchaseError::SetIsCanceledByAppPausing);
}
PurchaseError PurchaseError::FailedIAPPromoProduct(Text productId, Text message) {
    return With({std::move(productId), std::move(message)}, &PurchaseError::SetIsFailedIAPPromoProduct);
}

std::string PurchaseError::ToString() const {
    const std::pair<bool, const char*> kinds[] = {
        {isBillingNotSupported_, "BillingNotSupported"},
        {isFailedOnPrePurchase_, "FailedOnPrePurchase"},
        {isFailedOnPlatformPurchase_, "FailedOnPlatformPurchase"},
        {isFailedOnPurchasedRequest_, "FailedOnPurchasedRequest"},
        {isFailedOnPlatformFinishPurchase_, "FailedOnPlatformConsume"},
        {isFailedOnReQuery_, "FailedOnRequery"},
        {isCancelled_, "Cancelled"},
        {isInvalidOperation_, "InvalidOperation"},
        {isMaintenanceAppServer_, "IsMaintenanceAppServer"},
        {isFailedOnRefreshReceipt_, "IsFailedOnRefreshReceipt"},
        {isCanceledByAppPausing_, "IsCanceledByAppPausing"},
        {isFailedIAPPromoProduct_, "IsFailedIAPPromoProduct"},
    };
    for (const auto& [set, name] : kinds) {
        if (set) return std::string(name) + "(" + productId_.value_or("") + "): " + message_.value_or("");
    }
    return message_.value_or("");
}

}  // namespace Pallex::Billing
