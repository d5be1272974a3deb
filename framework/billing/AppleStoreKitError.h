// A StoreKit failure as an iOS store bridge reports it: code, domain and description,
// with one flag for its kind. Errors of the framework's own domain
// ("QVPBillingErrorDomain") are told apart from StoreKit's error codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/JsonValue.h"

namespace Pallex::Billing {

class AppleStoreKitError {
public:
    static constexpr const char* FrameworkDomain = "QVPBillingErrorDomain";

    // Reads "errorCode" (an integer), "errorDomain" and "errorDescription" (texts); an
    // absent member leaves 0 or null.
    explicit AppleStoreKitError(const JsonObject& dict);
    AppleStoreKitError(std::int64_t code, std::optional<std::string> domain,
                       std::optional<std::string> description);

    std::int64_t Code() const noexcept { return code_; }
    const std::optional<std::string>& Domain() const noexcept { return domain_; }
    const std::optional<std::string>& Description() const noexcept { return description_; }

    bool IsUnknown() const noexcept { return isUnknown_; }
    bool IsClientInvalid() const noexcept { return isClientInvalid_; }
    bool IsPaymentCancelled() const noexcept { return isPaymentCancelled_; }
    bool IsPaymentInvalid() const noexcept { return isPaymentInvalid_; }
    bool IsPaymentNotAllowed() const noexcept { return isPaymentNotAllowed_; }
    bool IsNotAvailable() const noexcept { return isNotAvailable_; }
    bool IsQVPBillingErrorUnknown() const noexcept { return isQVPBillingErrorUnknown_; }
    bool QVPBillingErrorPurchaseFailed() const noexcept { return qvpBillingErrorPurchaseFailed_; }
    bool IsQVPBillingErrorUpdateTransactionStateUnknown() const noexcept {
        return isQVPBillingErrorUpdateTransactionStateUnknown_;
    }

    // "Kind(code),domain:...,description:..." for the kind set.
    std::string ToString() const;

private:
    void Classify();
    void SetQVPBillingErrorType();
    void SetErrorType();

    std::int64_t code_ = 0;
    std::optional<std::string> domain_;
    std::optional<std::string> description_;
    bool isUnknown_ = false;
    bool isClientInvalid_ = false;
    bool isPaymentCancelled_ = false;
    bool isPaymentInvalid_ = false;
    bool isPaymentNotAllowed_ = false;
    bool isNotAvailable_ = false;
    bool isQVPBillingErrorUnknown_ = false;
    bool qvpBillingErrorPurchaseFailed_ = false;
    bool isQVPBillingErrorUpdateTransactionStateUnknown_ = false;
};

}  // namespace Pallex::Billing
