// Master records of the payment shops, whose goods are bought with real money through the
// platform store: shops, products with their store codes, groups, contained items and price tiers.
#pragma once

#include "game/api/model/records/Record.h"

namespace Wamelo::OpenApi::Model {

// One member per line keeps the tables readable.
// clang-format off
// A shop may come without an end of its period: "end_time" is optional and left out at 0.
WAMELO_RECORD(PaymentShop, "PaymentShop",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (Description, "description", String, Required),
    (StartTime, "start_time", Long, Required),
    (EndTime, "end_time", Long, Optional),
    (Priority, "priority", Int, Required),
    (AssetName, "asset_name", String, Required));

WAMELO_RECORD(PaymentShopProduct, "PaymentShopProduct",
    (Id, "id", Int, Required),
    (PaymentShopId, "payment_shop_id", Int, Required),
    (Name, "name", String, Required),
    (Description, "description", String, Required),
    (PaidCoin, "paid_coin", Int, Required),
    (FreeCoin, "free_coin", Int, Required),
    (PriceTierId, "price_tier_id", Int, Required),
    (ProductCodeIos, "product_code_ios", String, Required),
    (ProductCodeAndroid, "product_code_android", String, Required),
    (GroupId, "group_id", Int, Required),
    (Priority, "priority", Int, Required),
    (AssetName, "asset_name", String, Required));

WAMELO_RECORD(PaymentShopProductGroup, "PaymentShopProductGroup",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (Description, "description", String, Required),
    (Priority, "priority", Int, Required),
    (AssetName, "asset_name", String, Required));

WAMELO_RECORD(PaymentShopProductItem, "PaymentShopProductItem",
    (Id, "id", Int, Required),
    (ProductId, "product_id", Int, Required),
    (ItemType, "item_type", Int, Required),
    (ItemId, "item_id", Int, Required),
    (ItemQuantity, "item_quantity", Int, Required));

WAMELO_RECORD(PaymentTier, "PaymentTier",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (Price, "price", Int, Required));
// clang-format on

}  // namespace Wamelo::OpenApi::Model
