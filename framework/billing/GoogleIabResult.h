// The outcome of a Play store request: the code as received, its message and one flag
// for the kind the code names (exactly one is set).
#pragma once

#include <optional>
#include <string>

namespace Pallex::Billing {

class GoogleIabResult {
public:
    // Store codes 0 to 8 and -1 to -3; the framework's own 100 (billing service failed)
    // and 102 (purchase ended by the application pausing); anything else is unknown.
    GoogleIabResult(int response, std::optional<std::string> message);

    bool IsBillingResponseResultOk() const noexcept { return isOk_; }
    void SetIsBillingResponseResultOk(bool value) noexcept { isOk_ = value; }
    bool IsBillingResponseResultUserCanceled() const noexcept { return isUserCanceled_; }
    void SetIsBillingResponseResultUserCanceled(bool value) noexcept { isUserCanceled_ = value; }
    bool IsBillingResponseResultServiceUnavailable() const noexcept { return isServiceUnavailable_; }
    void SetIsBillingResponseResultServiceUnavailable(bool value) noexcept { isServiceUnavailable_ = value; }
    bool IsBillingResponseResultBillingUnavailable() const noexcept { return isBillingUnavailable_; }
    void SetIsBillingResponseResultBillingUnavailable(bool value) noexcept { isBillingUnavailable_ = value; }
    bool IsBillingResponseResultItemUnavailable() const noexcept { return isItemUnavailable_; }
    void SetIsBillingResponseResultItemUnavailable(bool value) noexcept { isItemUnavailable_ = value; }
    bool IsBillingResponseResultDeveloperError() const noexcept { return isDeveloperError_; }
    void SetIsBillingResponseResultDeveloperError(bool value) noexcept { isDeveloperError_ = value; }
    bool IsBillingResponseResultError() const noexcept { return isError_; }
    void SetIsBillingResponseResultError(bool value) noexcept { isError_ = value; }
    bool IsBillingResponseResultItemAlreadyOwned() const noexcept { return isItemAlreadyOwned_; }
    void SetIsBillingResponseResultItemAlreadyOwned(bool value) noexcept { isItemAlreadyOwned_ = value; }
    bool IsBillingResponseResultItemNotOwned() const noexcept { return isItemNotOwned_; }
    void SetIsBillingResponseResultItemNotOwned(bool value) noexcept { isItemNotOwned_ = value; }
    bool IsBillingResponseResultServiceDisconnected() const noexcept { return isServiceDisconnected_; }
    void SetIsBillingResponseResultServiceDisconnected(bool value) noexcept {
        isServiceDisconnected_ = value;
    }
    bool IsBillingResponseResultFeatureNotSupported() const noexcept { return isFeatureNotSupported_; }
    void SetIsBillingResponseResultFeatureNotSupported(bool value) noexcept {
        isFeatureNotSupported_ = value;
    }
    bool IsBillingResponseResultServiceTimeout() const noexcept { return isServiceTimeout_; }
    void SetIsBillingResponseResultServiceTimeout(bool value) noexcept { isServiceTimeout_ = value; }
    bool IsBillingServiceError() const noexcept { return isBillingServiceError_; }
    void SetIsBillingServiceError(bool value) noexcept { isBillingServiceError_ = value; }
    bool IsPurchaseCanceledByAppPausing() const noexcept { return isPurchaseCanceledByAppPausing_; }
    void SetIsPurchaseCanceledByAppPausing(bool value) noexcept { isPurchaseCanceledByAppPausing_ = value; }
    bool IsUnknown() const noexcept { return isUnknown_; }
    void SetIsUnknown(bool value) noexcept { isUnknown_ = value; }
    int Response() const noexcept { return response_; }
    void SetResponse(int value) noexcept { response_ = value; }
    const std::optional<std::string>& Message() const noexcept { return message_; }
    void SetMessage(std::optional<std::string> value) { message_ = std::move(value); }

    // "Response:{code},Message:{message}".
    std::string ToString() const;

private:
    bool isOk_ = false;
    bool isUserCanceled_ = false;
    bool isServiceUnavailable_ = false;
    bool isBillingUnavailable_ = false;
    bool isItemUnavailable_ = false;
    bool isDeveloperError_ = false;
    bool isError_ = false;
    bool isItemAlreadyOwned_ = false;
    bool isItemNotOwned_ = false;
    bool isServiceDisconnected_ = false;
    bool isFeatureNotSupported_ = false;
    bool isServiceTimeout_ = false;
    bool isBillingServiceError_ = false;
    bool isPurchaseCanceledByAppPausing_ = false;
    bool isUnknown_ = false;
    int response_ = 0;
    std::optional<std::string> message_;
};

}  // namespace Pallex::Billing
