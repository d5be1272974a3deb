// The app server's answer to a purchased request (receipt verification).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/billing/PurchasedResponseKind.h"
#include "framework/core/JsonValue.h"

namespace Pallex::Billing {

class PurchasedResponse {
public:
    // From the parsed JSON body: "result_code" (a number or the text of one; Unknown when
    // absent), "message" (null unless a text) and "skipped_transaction_ids" (empty when
    // absent). A result code that is not a 32-bit integer raises FormatException; a list
    // that is not an array of texts raises InvalidCastException.
    explicit PurchasedResponse(const JsonObject& responseDic);

    Billing::PurchasedResponseKind ResultCode() const noexcept { return resultCode_; }
    void SetResultCode(Billing::PurchasedResponseKind value) noexcept { resultCode_ = value; }
    const std::optional<std::string>& Message() const noexcept { return message_; }
    void SetMessage(std::optional<std::string> value) { message_ = std::move(value); }
    const std::vector<std::string>& SkippedTransactionIds() const noexcept { return skippedTransactionIds_; }
    void SetSkippedTransactionIds(std::vector<std::string> value) {
        skippedTransactionIds_ = std::move(value);
    }

    // True unless processed now or already before; Unknown counts as a failure.
    bool IsProcessedFailure() const noexcept;

private:
    Billing::PurchasedResponseKind resultCode_ = Billing::PurchasedResponseKind::Unknown;
    std::optional<std::string> message_;
    std::vector<std::string> skippedTransactionIds_;
};

}  // namespace Pallex::Billing
