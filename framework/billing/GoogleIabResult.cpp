#include "framework/billing/GoogleIabResult.h"

namespace Pallex::Billing {

GoogleIabResult::GoogleIabResult(int response, std::optional<std::string> message)
    : response_(response), message_(std::move(message)) {
    switch (response) {
        case 0:
            isOk_ = true;
            break;
        case 1:
            isUserCanceled_ = true;
            break;
        case 2:
            isServiceUnavailable_ = true;
            break;
        case 3:
            isBillingUnavailable_ = true;
            break;
        case 4:
            isItemUnavailable_ = true;
            break;
        case 5:
            isDeveloperError_ = true;
            break;
        case 6:
            isError_ = true;
            break;
        case 7:
            isItemAlreadyOwned_ = true;
            break;
        case 8:
            isItemNotOwned_ = true;
            break;
        case -1:
            isServiceDisconnected_ = true;
            break;
        case -2:
            isFeatureNotSupported_ = true;
            break;
        case -3:
            isServiceTimeout_ = true;
            break;
        case 100:
            isBillingServiceError_ = true;
            break;
        case 102:
            isPurchaseCanceledByAppPausing_ = true;
            break;
        default:
            isUnknown_ = true;
            break;
    }
}

std::string GoogleIabResult::ToString() const {
    return "Response:" + std::to_string(response_) + ",Message:" + message_.value_or("");
}

}  // namespace Pallex::Billing
