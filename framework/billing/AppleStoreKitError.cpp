/*
 * Sorts a StoreKit failure into one kind and renders it as text. Each constructor stores code,
 * domain and description first and then runs Classify, which compares the domain with the
 * framework's own and hands the code to one of two code tables. ToString later reads the flag that
 * this left behind.
 */
#include "framework/billing/AppleStoreKitError.h"

#include "framework/billing/RecordReading.h"
#include "framework/matching/CaseAction.h"

namespace Pallex::Billing {

// A missing code becomes 0, which neither table lists, so such an error ends up as one of the two
// unknown kinds.
AppleStoreKitError::AppleStoreKitError(const JsonObject& dict)
    : code_(detail::ReadInt64(dict, "errorCode").value_or(0)),
      domain_(detail::ReadString(dict, "errorDomain")),
      description_(detail::ReadString(dict, "errorDescription")) {
    Classify();
}

AppleStoreKitError::AppleStoreKitError(std::int64_t code, std::optional<std::string> domain,
                                       std::optional<std::string> description)
    : code_(code), domain_(std::move(domain)), description_(std::move(description)) {
    Classify();
}

// The domain decides what a code means: 2 is a cancelled payment under StoreKit's domain but an
// unknown transaction state under the framework's. A null domain does not equal the framework's
// and takes the StoreKit table.
void AppleStoreKitError::Classify() {
    CaseAction::When<std::optional<std::string>>(std::optional<std::string>(FrameworkDomain), [this] {
        SetQVPBillingErrorType();
    })->Default([this] {
          SetErrorType();
      })->Apply(domain_);
}

// Flags are only ever set, never cleared, so this must run at most once per object.
void AppleStoreKitError::SetQVPBillingErrorType() {
    switch (code_) {
        case 1:
            qvpBillingErrorPurchaseFailed_ = true;
            break;
        case 2:
            isQVPBillingErrorUpdateTransactionStateUnknown_ = true;
            break;
        default:
            isQVPBillingErrorUnknown_ = true;
            break;
    }
}

void AppleStoreKitError::SetErrorType() {
    switch (code_) {
        case 1:
            isClientInvalid_ = true;
            break;
        case 2:
            isPaymentCancelled_ = true;
            break;
        case 3:
            isPaymentInvalid_ = true;
            break;
        case 4:
            isPaymentNotAllowed_ = true;
            break;
        case 5:
            isNotAvailable_ = true;
            break;
        default:
            isUnknown_ = true;
            break;
    }
}

std::string AppleStoreKitError::ToString() const {
    const char* kind = nullptr;
    if (isClientInvalid_)
        kind = "IsClientInvalid";
    else if (isPaymentCancelled_)
        kind = "IsPaymentCancelled";
    else if (isPaymentInvalid_)
        kind = "IsPaymentInvalid";
    else if (isPaymentNotAllowed_)
        kind = "IsPaymentNotAllowed";
    else if (isNotAvailable_)
        kind = "IsNotAvailable";
    else if (isUnknown_)
        kind = "IsUnknown";
    else if (isQVPBillingErrorUnknown_)
        kind = "IsQVPBillingErrorUnknown";
    else if (qvpBillingErrorPurchaseFailed_)
        kind = "QVPBillingErrorPurchaseFailed";
    else if (isQVPBillingErrorUpdateTransactionStateUnknown_)
        kind = "IsQVPBillingErrorTransactionStateUnknown";
    const std::string tail = ",domain:" + domain_.value_or("") + ",description:" + description_.value_or("");
    if (kind == nullptr) return "code:" + std::to_string(code_) + tail;
    // Code 2 with domain "SKErrorDomain" and no description gives
    // "IsPaymentCancelled(2),domain:SKErrorDomain,description:".
    return std::string(kind) + "(" + std::to_string(code_) + ")" + tail;
}

}  // namespace Pallex::Billing
