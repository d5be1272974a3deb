/*
 * Gives the shop's products their sort order, their price text, their stock updates after a
 * purchase and one-line dumps of their fields. A product reads its fixed values from a master row
 * and its remaining pieces from a stock record that is attached later through SetStock, so the
 * code here checks that record before using it. The two Purchase methods lower the count in that
 * record, which IsSoldOut reads and CompareTo in turn uses for sorting. An exchange product also
 * finds its item row once, in its constructor, and the item getters fall back to zero or None
 * without it.
 */
#include "game/shop/ShopProducts.h"

#include <utility>

#include "framework/core/Logger.h"
#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/masterdata/WameloMasterData.h"

namespace Wamelo {

namespace {

std::string Text(const std::optional<std::string>& value) { return value.value_or(""); }

std::string Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

// Negative puts this product before the target. Availability outranks priority: a sold-out product
// with priority 1 still follows one on sale with priority 50. Between two in the same state,
// priorities 10 and 30 give -20, and equal ones give 0.
int IProductData::CompareTo(const IProductData* target) const {
    if (!target) return 1;
    const bool soldOut = IsSoldOut();
    if (soldOut != target->IsSoldOut()) return soldOut ? 1 : -1;
    return Priority() - target->Priority();
}

// No price text exists until SetDrovikInfo has attached the billing product.
std::optional<std::string> PayProductData::FormatPrice() const {
    if (!PallexBillingProduct) return std::nullopt;
    return PallexBillingProduct->FormattedPrice();
}

void PayProductData::Purchase() {
    // Unlimited products keep their count, since IsSoldOut ignores it for them.
    if (shopProductStock && shopProductStock->Limited())
        shopProductStock->SetStockCount(shopProductStock->StockCount() - 1);
}

std::string PayProductData::ToString() const {
    const auto& s = shopProductStock;
    return "Id=" + std::to_string(Id()) + ", ShopId=" + std::to_string(ShopId()) + ", Name=" + Text(Name()) +
           ", Description=" + Text(Description()) + ", GroupId=" + std::to_string(GroupId()) +
           ", Priority=" + std::to_string(Priority()) + ", AssetName=" + Text(AssetName()) +
           ", PaidCoin=" + std::to_string(PaidCoin()) + ", FreeCoin=" + std::to_string(FreeCoin()) +
           ", PriceTierId=" + std::to_string(PriceTierId()) + ", ProductCode=" + Text(ProductCode()) +
           ",ProductId=" + (s ? std::to_string(s->ProductId()) : "") + ",Limited=" + (s ? Bool(s->Limited()) : "") +
           ",StockCount=" + (s ? std::to_string(s->StockCount()) : "") +
           ",IsFlashSale=" + (s ? Bool(s->IsFlashSale()) : "") +
           ",FlashSaleEndTime=" + (s ? std::to_string(s->FlashSaleEndTime()) : "") +
           ",IsSoldOut=" + Bool(IsSoldOut());
}

XchProductData::XchProductData(std::shared_ptr<OpenApi::Model::ExchangeShopProduct> masterProduct)
    : ProductOf(std::move(masterProduct)) {
    const auto items = WameloMasterData::ExchangeShopProductItemDic();
    // The parameter has been moved into the base by now, so the id must come from the member
    // product.
    if (const auto at = items->find(product->Id()); at != items->end()) ProductItem = at->second;
    // Tests the pointer rather than the lookup, so a missing key and a null row are handled alike.
    if (!ProductItem)
        Pallex::Logger::Get("XchProductData")
            .Warn("Exchange product " + std::to_string(product->Id()) + " has no item row; it holds nothing.");
}

std::int32_t XchProductData::ProductItemItemId() const { return ProductItem ? ProductItem->ItemId() : 0; }

APIHelper::ItemCategory XchProductData::ProductItemItemType() const {
    return ProductItem ? static_cast<APIHelper::ItemCategory>(ProductItem->ItemType()) : APIHelper::ItemCategory::None;
}

std::int32_t XchProductData::ProductItemItemQuantity() const { return ProductItem ? ProductItem->ItemQuantity() : 0; }

// The gate is the master row's limit type, not the stock's Limited flag. With 5 pieces left, an
// exchange of 3 leaves 2.
void XchProductData::Purchase(std::int32_t num) {
    if (LimitType() != 0 && shopProductStock) shopProductStock->SetStockCount(shopProductStock->StockCount() - num);
}

std::string XchProductData::ToString() const {
    // Kept in locals because the limit fields are printed twice below.
    const std::string limitType = std::to_string(LimitType());
    const std::string limitCount = std::to_string(LimitCount());
    return "Id=" + std::to_string(Id()) + ", ShopId=" + std::to_string(ShopId()) + ", LimitType=" + limitType +
           ", LimitCount=" + limitCount + ", Name=" + Text(Name()) + ", Description=" + Text(Description()) +
           ", GroupId=" + std::to_string(GroupId()) + ", Priority=" + std::to_string(Priority()) +
           ", AssetName=" + Text(AssetName()) + ", LimitType=" + limitType + ", LimitCount=" + limitCount +
           ", CurrencyItemType=" + AssetAddressHelper::CategoryToken(CurrencyItemType()) +
           ", CurrencyItemId=" + std::to_string(CurrencyItemId()) +
           ", CurrencyItemQuantity=" + std::to_string(CurrencyItemQuantity()) +
           ", ProductItemItemId=" + std::to_string(ProductItemItemId()) +
           ", ProductItemItemType=" + AssetAddressHelper::CategoryToken(ProductItemItemType()) +
           ",ProductItemItemQuantity=" + std::to_string(ProductItemItemQuantity()) +
           ", ShopProductStockCount=" + (shopProductStock ? std::to_string(shopProductStock->StockCount()) : "");
}

std::string XchProductGroupData::ToString() const {
    return "Id=" + std::to_string(Id()) + ", Name=" + Text(Name()) + ", Description=" + Text(Description()) +
           ", Priority=" + std::to_string(Priority()) + ", AssetName=" + Text(AssetName());
}

}  // namespace Wamelo
