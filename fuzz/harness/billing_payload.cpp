// The Play billing listener's payloads: the first byte picks the answer kind (product query,
// one purchase, purchases query), the rest is the JSON text. A payload is read or refused
// with FormatException; what is read holds what the reading rules promise.
#include <string>
#include <vector>

#include "framework/billing/GoogleIabPayload.h"
#include "framework/core/Exceptions.h"
#include "fuzz/FuzzTarget.h"

namespace {

using Pallex::Billing::GoogleIabPayload;
using Pallex::Billing::GoogleIabProductDetail;

// Six decimals after the point whenever the store gave micros.
bool PriceIsWellFormed(const GoogleIabProductDetail& detail) {
    if (!detail.Price()) return true;
    const std::string& price = *detail.Price();
    const auto point = price.find('.');
    return point != std::string::npos && price.size() - point - 1 == 6;
}

}  // namespace

WAMELO_FUZZ_TARGET(billing_payload) {
    if (data.empty()) return;
    const std::string_view json = wamelo::fuzz::Text(data.subspan(1));
    try {
        switch (data[0] % 3) {
            case 0:
                for (const auto& detail : GoogleIabPayload::ReadProductDetails(json))
                    WAMELO_FUZZ_CHECK(PriceIsWellFormed(detail));
                break;
            case 1:
                GoogleIabPayload::ReadPurchase(json);
                break;
            default: {
                const auto answer = GoogleIabPayload::ReadPurchases(json);
                for (const auto& detail : answer.productDetails) WAMELO_FUZZ_CHECK(PriceIsWellFormed(detail));
                break;
            }
        }
    } catch (const Pallex::FormatException&) {
    }
}

WAMELO_FUZZ_SEEDS(billing_payload) {
    const std::string detail =
        R"({"productId":"gems_100","type":"inapp","price":"¥120","priceAmountMicros":120000000,)"
        R"("priceCurrencyCode":"JPY","title":"100 Gems","description":"A pouch"})";
    const std::string purchase =
        R"({"itemType":"inapp","orderId":"GPA.1","packageName":"com.drovik.wamelo","productId":"gems_100",)"
        R"("accountId":null,"profileId":null,"purchaseTime":1700000000000,"developerPayload":"",)"
        R"("purchaseToken":"tok","originalJson":"{\"orderId\":\"GPA.1\"}","signature":"sig",)"
        R"("autoRenewing":false,"acknowledged":false,"isPending":false})";
    return {
        std::string(1, '\0') + R"({"Products":[)" + detail + "]}",
        std::string(1, '\0') + "{}",
        std::string(1, '\1') + purchase,
        std::string(1, '\2') + R"({"Purchases":[)" + purchase + R"(],"Products":[)" + detail + "]}",
        std::string(1, '\2') + R"({"Purchases":[{"purchaseTime":"12","isPending":"True"}]})",
    };
}
