// The game server's operations on the shops paid through the platform store.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_PAYMENT_SHOP_API_OPERATIONS(OP) \
    OP(RECORD, PostPaymentShopProducts, "POST", "/payment_shop/products", PostPaymentShopProductsRequest, PostPaymentShopProducts200Response, true) \
    OP(RECORD, PostPaymentShopValidate, "POST", "/payment_shop/validate", PostPaymentShopValidateRequest, PostPaymentShopValidate200Response, true) \
    OP(RECORD, PostPaymentShopVerifyReceipt, "POST", "/payment_shop/verify_receipt", PostPaymentShopVerifyReceiptRequest, PostPaymentShopVerifyReceipt200Response, true)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(PaymentShopApi, WAMELO_PAYMENT_SHOP_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
