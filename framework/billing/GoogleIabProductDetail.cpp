#include "framework/billing/GoogleIabProductDetail.h"

#include "framework/billing/RecordReading.h"

namespace Pallex::Billing {

GoogleIabProductDetail::GoogleIabProductDetail(const JsonObject& dict)
    : productId_(detail::ReadString(dict, "productId")),
      type_(detail::ReadString(dict, "type")),
      formattedPrice_(detail::ReadString(dict, "price")),
      priceCurrencyCode_(detail::ReadString(dict, "priceCurrencyCode")),
      title_(detail::ReadString(dict, "title")),
      description_(detail::ReadString(dict, "description")),
      basePlanId_(detail::ReadString(dict, "basePlanId")),
      offerId_(detail::ReadString(dict, "offerId")) {
    if (const auto micros = detail::ReadInt64(dict, "priceAmountMicros")) {
        priceAmountMicros_ = *micros;
        price_ = detail::MicrosToPriceText(*micros);
    }
}

std::string GoogleIabProductDetail::ToString() const {
    return "ProductId:" + productId_.value_or("") + "\nType:" + type_.value_or("") +
           "\nPrice:" + price_.value_or("") + "\nPriceAmountMicros:" + std::to_string(priceAmountMicros_) +
           "\nPriceCurrencyCode:" + priceCurrencyCode_.value_or("") + "\nTitle:" + title_.value_or("") +
           "\nDescription:" + description_.value_or("") + "\nBasePlanId:" + basePlanId_.value_or("") +
           "\nOfferId:" + offerId_.value_or("");
}

}  // namespace Pallex::Billing
