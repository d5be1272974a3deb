// A transaction as an iOS store bridge reports it, read from the bridge's JSON object by
// the same rules as the product; it carries an error only when the object has all of
// "errorCode", "errorDomain" and "errorDescription".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/billing/AppleStoreKitError.h"
#include "framework/billing/AppleStoreKitTransactionState.h"
#include "framework/core/JsonValue.h"

namespace Pallex::Billing {

class AppleStoreKitTransaction {
public:
    explicit AppleStoreKitTransaction(const JsonObject& dict);

    const std::optional<std::string>& ProductIdentifier() const noexcept { return productIdentifier_; }
    const std::optional<std::string>& Quantity() const noexcept { return quantity_; }
    const std::optional<std::string>& ApplicationUsername() const noexcept { return applicationUsername_; }
    // Any number the bridge sends, also one outside the known states.
    AppleStoreKitTransactionState TransactionState() const noexcept { return transactionState_; }
    const std::optional<std::string>& OriginalTransactionIdentifier() const noexcept {
        return originalTransactionIdentifier_;
    }
    const std::optional<std::string>& TransactionIdentifier() const noexcept {
        return transactionIdentifier_;
    }
    std::int64_t TransactionDate() const noexcept { return transactionDate_; }
    const std::optional<std::string>& Base64EncodedReceipt() const noexcept { return base64EncodedReceipt_; }
    const std::optional<AppleStoreKitError>& Error() const noexcept { return error_; }

    // For logs: every member but the error; the receipt shows as "<redacted>".
    std::string ToString() const;

private:
    std::optional<std::string> productIdentifier_;
    std::optional<std::string> quantity_;
    std::optional<std::string> applicationUsername_;
    AppleStoreKitTransactionState transactionState_ = AppleStoreKitTransactionState::Purchasing;
    std::optional<std::string> originalTransactionIdentifier_;
    std::optional<std::string> transactionIdentifier_;
    std::int64_t transactionDate_ = 0;
    std::optional<std::string> base64EncodedReceipt_;
    std::optional<AppleStoreKitError> error_;
};

}  // namespace Pallex::Billing
