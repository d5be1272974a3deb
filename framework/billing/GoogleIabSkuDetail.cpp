#include "framework/billing/GoogleIabSkuDetail.h"

#include "framework/billing/RecordReading.h"

namespace Pallex::Billing {

GoogleIabSkuDetail::GoogleIabSkuDetail(const JsonObject& dict)
    : productId_(detail::ReadString(dict, "productId")),
      type_(detail::ReadString(dict, "type")),
      formattedPrice_(detail::ReadString(dict, "price")),
      priceCurrencyCode_(detail::ReadString(dict, "price_currency_code")),
      title_(detail::ReadString(dict, "title")),
      description_(detail::ReadString(dict, "description")) {
    if (const auto micros = detail::ReadInt64(dict, "price_amount_micros")) {
        priceAmountMicros_ = *micros;
        price_ = detail::MicrosToPriceText(*micros);
    }
}

std::string GoogleIabSkuDetail::ToString() const {
    return "ProductId:" + productId_.value_or("") + "\nType:" + type_.value_or("") +
           "\nPrice:" + price_.value_or("") + "\nPriceAmountMicros:" + std::to_string(priceAmountMicros_) +
           "\nPriceCurrencyCode:" + priceCurrencyCode_.value_or("") + "\nTitle:" + title_.value_or("") +
           "\nDescription:" + description_.value_or("");
}

}  // namespace Pallex::Billing
