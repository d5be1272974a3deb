/*
 * Derives a fake store's products from the sample master data: it walks the payment products,
 * skips those without a code, left out or already listed, and looks up each price by its tier.
 */
#include "devserver/sample/StoreCatalogue.h"

#include <algorithm>

#include "devserver/sample/SampleMasterData.h"

namespace devserver::sample {

std::vector<StoreProduct> StoreCatalogue(int localeId, const std::vector<std::string>& leftOut) {
    const auto master = BuildMasterData(localeId);
    std::vector<StoreProduct> out;
    if (!master.PaymentShopProduct()) return out;
    for (const auto& product : *master.PaymentShopProduct()) {
        if (!product) continue;
        const std::string code = product->ProductCodeAndroid().value_or("");
        if (code.empty() || std::find(leftOut.begin(), leftOut.end(), code) != leftOut.end()) continue;
        if (std::any_of(out.begin(), out.end(), [&](const StoreProduct& p) { return p.Code == code; })) continue;
        int price = 0;
        if (master.PaymentTier())
            for (const auto& tier : *master.PaymentTier())
                if (tier && tier->Id() == product->PriceTierId()) price = tier->Price();
        // The price is widened before the multiplication, since from 2148 yen on a million times
        // the price no longer fits a 32-bit int. 120 yen gives 120000000.
        out.push_back({code, "\u00A5" + std::to_string(price), std::int64_t{price} * 1'000'000, "JPY",
                       product->Name().value_or(""), product->Description().value_or("")});
    }
    return out;
}

}  // namespace devserver::sample
