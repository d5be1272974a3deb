/*
 * Parses the record and copies out its members, each one optional on its own.
 */
#include "devserver/Receipt.h"

#include <rapidjson/document.h>

namespace devserver {

namespace {

// HasMember comes first because RapidJSON's operator[] asserts on a missing name; the explicit
// length keeps embedded NULs.
std::optional<std::string> TextMember(const rapidjson::Value& v, const char* name) {
    if (!v.HasMember(name) || !v[name].IsString()) return std::nullopt;
    return std::string(v[name].GetString(), v[name].GetStringLength());
}

}  // namespace

std::optional<StoreReceipt> ReadStoreReceipt(std::string_view signedData) {
    rapidjson::Document receipt;
    receipt.Parse(signedData.data(), signedData.size());
    if (receipt.HasParseError() || !receipt.IsObject()) return std::nullopt;
    StoreReceipt read;
    read.orderId = TextMember(receipt, "orderId");
    read.purchaseToken = TextMember(receipt, "purchaseToken");
    read.packageName = TextMember(receipt, "packageName");
    read.productId = TextMember(receipt, "productId");
    // IsInt also refuses 1.0 and numbers beyond 32 bits, such as 3000000000, so they read as
    // absent.
    if (receipt.HasMember("purchaseState") && receipt["purchaseState"].IsInt())
        read.purchaseState = receipt["purchaseState"].GetInt();
    return read;
}

}  // namespace devserver
