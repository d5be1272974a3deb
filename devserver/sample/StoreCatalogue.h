// The platform store's side of the sample's payment products: one store product per product
// code, priced from its price tier in yen, for whoever scripts a fake store with them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devserver::sample {

struct StoreProduct {
    std::string Code;            // the product's store code
    std::string FormattedPrice;  // "¥120"
    std::int64_t PriceMicros = 0;
    std::string CurrencyCode;    // "JPY"
    std::string Title;
    std::string Description;
};

// In master order, in the language of `localeId` (1 Japanese, 2 English, 3 Chinese); a code
// in `leftOut` is not among them.
std::vector<StoreProduct> StoreCatalogue(int localeId = 2, const std::vector<std::string>& leftOut = {});

}  // namespace devserver::sample
