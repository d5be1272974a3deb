#include "framework/billing/GoogleIabPayload.h"

#include <string>

#include "framework/core/Exceptions.h"
#include "framework/core/Json.h"

namespace Pallex::Billing {

namespace {

// The payload never appears in an error text: a purchase carries its token.
JsonValue ParseObject(std::string_view json) {
    JsonValue value = Json::Parse(json);
    if (!value.AsObject()) throw FormatException("The billing answer is not a JSON object.");
    return value;
}

template <class Record>
std::vector<Record> ReadList(const JsonObject& answer, std::string_view member) {
    std::vector<Record> records;
    const JsonValue* list = answer.Find(member);
    if (!list) return records;
    const JsonArray* elements = list->AsArray();
    if (!elements)
        throw FormatException("The billing answer's \"" + std::string(member) + "\" is not an array.");
    records.reserve(elements->size());
    for (const JsonValue& element : *elements) {
        const JsonObject* object = element.AsObject();
        if (!object)
            throw FormatException("An element of the billing answer's \"" + std::string(member) +
                                  "\" is not an object.");
        records.emplace_back(*object);
    }
    return records;
}

}  // namespace

GoogleIabProductDetailList GoogleIabPayload::ReadProductDetails(std::string_view json) {
    const JsonValue answer = ParseObject(json);
    return ReadList<GoogleIabProductDetail>(*answer.AsObject(), "Products");
}

GoogleIabPurchase GoogleIabPayload::ReadPurchase(std::string_view json) {
    const JsonValue answer = ParseObject(json);
    return GoogleIabPurchase(*answer.AsObject());
}

GoogleIabPurchasesAnswer GoogleIabPayload::ReadPurchases(std::string_view json) {
    const JsonValue answer = ParseObject(json);
    GoogleIabPurchasesAnswer read;
    read.purchases = ReadList<GoogleIabPurchase>(*answer.AsObject(), "Purchases");
    read.productDetails = ReadList<GoogleIabProductDetail>(*answer.AsObject(), "Products");
    return read;
}

}  // namespace Pallex::Billing
