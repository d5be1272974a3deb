/*
 * Builds a transaction record from the bridge's JSON and prints it for logs. The members are read
 * one by one in the initializer list, and ReadError decides whether an error object is made at
 * all.
 */
#include "framework/billing/AppleStoreKitTransaction.h"

#include "framework/billing/RecordReading.h"

namespace Pallex::Billing {

namespace {

std::string StateText(AppleStoreKitTransactionState state) {
    switch (state) {
        case AppleStoreKitTransactionState::Purchasing:
            return "Purchasing";
        case AppleStoreKitTransactionState::Purchased:
            return "Purchased";
        case AppleStoreKitTransactionState::Failed:
            return "Failed";
        case AppleStoreKitTransactionState::Restored:
            return "Restored";
        case AppleStoreKitTransactionState::Deferred:
            return "Deferred";
    }
    // The state is cast from a number without a range check, so a value such as 9 gets past the
    // switch and is shown as "9".
    return std::to_string(static_cast<int>(state));
}

// Tests only that the three keys exist; their values are left to the error's own constructor. Two
// keys out of three give no error.
std::optional<AppleStoreKitError> ReadError(const JsonObject& dict) {
    if (!dict.ContainsKey("errorCode") || !dict.ContainsKey("errorDomain") ||
        !dict.ContainsKey("errorDescription"))
        return std::nullopt;
    return AppleStoreKitError(dict);
}

}  // namespace

// An absent state reads as 0, which is Purchasing, and an absent date as 0. The state is narrowed
// to 32 bits before it becomes the enum.
AppleStoreKitTransaction::AppleStoreKitTransaction(const JsonObject& dict)
    : productIdentifier_(detail::ReadString(dict, "productIdentifier")),
      quantity_(detail::ReadString(dict, "quantity")),
      applicationUsername_(detail::ReadString(dict, "applicationUsername")),
      transactionState_(static_cast<AppleStoreKitTransactionState>(
          static_cast<std::int32_t>(detail::ReadInt64(dict, "transactionState").value_or(0)))),
      originalTransactionIdentifier_(detail::ReadString(dict, "originalTransactionIdentifier")),
      transactionIdentifier_(detail::ReadString(dict, "transactionIdentifier")),
      transactionDate_(detail::ReadInt64(dict, "transactionDate").value_or(0)),
      base64EncodedReceipt_(detail::ReadString(dict, "base64EncodedReceipt")),
      error_(ReadError(dict)) {}

std::string AppleStoreKitTransaction::ToString() const {
    return "ProductIdentifier:" + productIdentifier_.value_or("") + "\nQuantity:" + quantity_.value_or("") +
           "\nApplicationUsername:" + applicationUsername_.value_or("") +
           "\nTransactionState:" + StateText(transactionState_) +
           "\nOriginalTransactionIdentifier:" + originalTransactionIdentifier_.value_or("") +
           "\nTransactionIdentifier:" + transactionIdentifier_.value_or("") +
           "\nTransactionDate:" + std::to_string(transactionDate_) +
           "\nBase64EncodedReceipt:" + (base64EncodedReceipt_ ? "<redacted>" : "");
}

}  // namespace Pallex::Billing
