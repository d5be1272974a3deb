#include "framework/billing/PurchasedResponse.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/core/Exceptions.h"

namespace Pallex::Billing {

namespace {

bool FitsInt(double value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// The result code as the integer its text stands for: an integral number, or a text
// holding one.
int ReadResultCode(const JsonValue& value) {
    const char* const notInteger = "The result code is not an integer.";
    switch (value.GetKind()) {
        case JsonValue::Kind::Integer: {
            const std::int64_t code = *value.AsInteger();
            if (!FitsInt(static_cast<double>(code))) throw FormatException(notInteger);
            return static_cast<int>(code);
        }
        case JsonValue::Kind::Double: {
            const double code = *value.AsDouble();
            if (!std::isfinite(code) || std::trunc(code) != code || !FitsInt(code))
                throw FormatException(notInteger);
            return static_cast<int>(code);
        }
        case JsonValue::Kind::String: {
            std::int64_t code = 0;
            try {
                code = value.ToInt64();
            } catch (const FormatException&) {
                throw FormatException(notInteger, std::current_exception());
            }
            if (!FitsInt(static_cast<double>(code))) throw FormatException(notInteger);
            return static_cast<int>(code);
        }
        default:
            throw FormatException(notInteger);
    }
}

}  // namespace

PurchasedResponse::PurchasedResponse(const JsonObject& responseDic) {
    if (const JsonValue* code = responseDic.Find("result_code")) {
        resultCode_ = static_cast<Billing::PurchasedResponseKind>(ReadResultCode(*code));
    }
    if (const JsonValue* message = responseDic.Find("message")) message_ = message->StringOrNull();
    if (const JsonValue* skipped = responseDic.Find("skipped_transaction_ids")) {
        const JsonArray* ids = skipped->AsArray();
        if (ids == nullptr) throw InvalidCastException("\"skipped_transaction_ids\" is not a list.");
        skippedTransactionIds_.reserve(ids->size());
        for (const JsonValue& id : *ids) {
            const std::string* text = id.AsString();
            if (text == nullptr) throw InvalidCastException("A skipped transaction id is not a text.");
            skippedTransactionIds_.push_back(*text);
        }
    }
}

bool PurchasedResponse::IsProcessedFailure() const noexcept {
    return resultCode_ != Billing::PurchasedResponseKind::ProcessedSuccessfully &&
           resultCode_ != Billing::PurchasedResponseKind::AlreadyProcessed;
}

}  // namespace Pallex::Billing
