// The signed purchase record a client sends to the local game server's receipt check. What
// is read, written again as an object of the same members, reads back to the same receipt.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "devserver/Receipt.h"
#include "fuzz/FuzzTarget.h"

namespace {

using devserver::StoreReceipt;

void Text(rapidjson::Writer<rapidjson::StringBuffer>& w, const char* key, const std::optional<std::string>& value) {
    if (!value) return;
    w.Key(key);
    w.String(value->data(), static_cast<rapidjson::SizeType>(value->size()));
}

std::string Write(const StoreReceipt& r) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    Text(w, "orderId", r.orderId);
    Text(w, "purchaseToken", r.purchaseToken);
    Text(w, "packageName", r.packageName);
    Text(w, "productId", r.productId);
    if (r.purchaseState) {
        w.Key("purchaseState");
        w.Int(*r.purchaseState);
    }
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool Same(const StoreReceipt& a, const StoreReceipt& b) {
    return a.orderId == b.orderId && a.purchaseToken == b.purchaseToken && a.packageName == b.packageName &&
           a.productId == b.productId && a.purchaseState == b.purchaseState;
}

}  // namespace

WAMELO_FUZZ_TARGET(store_receipt) {
    const auto receipt = devserver::ReadStoreReceipt(wamelo::fuzz::Text(data));
    if (!receipt) return;
    const auto again = devserver::ReadStoreReceipt(Write(*receipt));
    WAMELO_FUZZ_CHECK(again.has_value());
    WAMELO_FUZZ_CHECK(Same(*again, *receipt));
}

WAMELO_FUZZ_SEEDS(store_receipt) {
    return {
        R"({"orderId":"GPA.0000-0001","packageName":"com.drovik.wamelo","productId":"coin_100",)"
        R"("purchaseTime":1767225600000,"purchaseState":0,"purchaseToken":"token-1","quantity":1,)"
        R"("acknowledged":false})",
        R"({"orderId":"GPA.1","purchaseState":4,"purchaseToken":"t"})",
        R"({"orderId":7,"purchaseState":"0","productId":null,"purchaseState":1})",
        R"({"orderId":"a\u0000b","purchaseState":2147483648})",
        "[]",
        "{\"orderId\":",
    };
}
