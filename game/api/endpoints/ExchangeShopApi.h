// The game server's operations on the shops paid in game currencies.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_EXCHANGE_SHOP_API_OPERATIONS(OP) \
    OP(RECORD, PostExchangeShopProducts, "POST", "/exchange_shop/products", PostExchangeShopProductsRequest, PostExchangeShopProducts200Response, true) \
    OP(RECORD, PostExchangeShopPurchase, "POST", "/exchange_shop/purchase", PostExchangeShopPurchaseRequest, PostExchangeShopPurchase200Response, true)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(ExchangeShopApi, WAMELO_EXCHANGE_SHOP_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
