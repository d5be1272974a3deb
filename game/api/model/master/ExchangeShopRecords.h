// Master records of the exchange shops, which sell goods for the game's own currencies: the
// shops, their products with prices, the groups products are shown under, and what a product gives.
#pragma once

#include "game/api/model/records/Record.h"

namespace Wamelo::OpenApi::Model {

// One member per line keeps the tables readable.
// clang-format off
WAMELO_RECORD(ExchangeShop, "ExchangeShop",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (Description, "description", String, Required),
    (Priority, "priority", Int, Required),
    (AssetName, "asset_name", String, Required),
    (IconType, "icon_type", Int, Required));

WAMELO_RECORD(ExchangeShopProduct, "ExchangeShopProduct",
    (Id, "id", Int, Required),
    (ExchangeShopId, "exchange_shop_id", Int, Required),
    (Name, "name", String, Required),
    (Description, "description", String, Required),
    (LimitType, "limit_type", Int, Required),
    (LimitCount, "limit_count", Int, Required),
    (CurrencyItemType, "currency_item_type", Int, Required),
    (CurrencyItemId, "currency_item_id", Int, Required),
    (CurrencyItemQuantity, "currency_item_quantity", Int, Required),
    (GroupId, "group_id", Int, Required),
    (Priority, "priority", Int, Required),
    (AssetName, "asset_name", String, Required));

WAMELO_RECORD(ExchangeShopProductGroup, "ExchangeShopProductGroup",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (Description, "description", String, Required),
    (Priority, "priority", Int, Required),
    (AssetName, "asset_name", String, Required));

WAMELO_RECORD(ExchangeShopProductItem, "ExchangeShopProductItem",
    (Id, "id", Int, Required),
    (ProductId, "product_id", Int, Required),
    (ItemType, "item_type", Int, Required),
    (ItemId, "item_id", Int, Required),
    (ItemQuantity, "item_quantity", Int, Required));
// clang-format on

}  // namespace Wamelo::OpenApi::Model
