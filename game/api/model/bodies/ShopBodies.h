// Request and response bodies of the exchange-shop and payment-shop operations, with the stock
// entry that both product lists carry.
#pragma once

#include "game/api/model/UserDataSet.h"
#include "game/api/model/records/Record.h"

namespace Wamelo::OpenApi::Model {

// One member per line reads as the wire table it is.
// clang-format off

// The current stock of one product; a limited product with a count of 0 or less is sold out.
WAMELO_RECORD(ShopProductStock, "ShopProductStock",
              (ProductId, "product_id", Int, Required),
              (Limited, "limited", bool, Required),
              (StockCount, "stock_count", Int, Required),
              (IsFlashSale, "is_flash_sale", bool, Required),
              (FlashSaleEndTime, "flash_sale_end_time", Long, Required));

// Exchange shops: goods paid with the game's currencies.

WAMELO_RECORD(PostExchangeShopProductsRequest, "post_exchange_shop_products_request",
              (ShopId, "shop_id", Int, Required));

WAMELO_RECORD(PostExchangeShopProducts200Response, "post_exchange_shop_products_200_response",
              (Products, "products", List<Model::ShopProductStock>, Required));

WAMELO_RECORD(PostExchangeShopPurchaseRequest, "post_exchange_shop_purchase_request",
              (ProductId, "product_id", Int, Required),
              (Quantity, "quantity", Int, Required));

WAMELO_RECORD(PostExchangeShopPurchase200Response, "post_exchange_shop_purchase_200_response",
              (ResultCode, "result_code", Int, Required),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

// Payment shops: goods paid with real money through the platform store.

WAMELO_RECORD(PostPaymentShopProductsRequest, "post_payment_shop_products_request",
              (ShopId, "shop_id", Int, Required));

WAMELO_RECORD(PostPaymentShopProducts200Response, "post_payment_shop_products_200_response",
              (Products, "products", List<Model::ShopProductStock>, Required),
              (IsMaintenance, "is_maintenance", bool, Required),
              (MaintenanceText, "maintenance_text", String, Optional));

// Sent before the store is asked to sell; the birth month ("1990-04") only once the server has
// asked for it.
WAMELO_RECORD(PostPaymentShopValidateRequest, "post_payment_shop_validate_request",
              (ProductId, "product_id", Int, Required),
              (BirthMonth, "birth_month", String, Optional));

// The three amounts are left out while 0 and read as 0 when absent.
WAMELO_RECORD(PostPaymentShopValidate200Response, "post_payment_shop_validate_200_response",
              (ResultCode, "result_code", Int, Required),
              (PurchaseAmount, "purchase_amount", Int, Optional),
              (LimitPrice, "limit_price", Int, Optional),
              (MonthPrice, "month_price", Int, Optional));

// Sent after the store has sold: an empty store value travels as "", a missing one not at all.
WAMELO_RECORD(PostPaymentShopVerifyReceiptRequest, "post_payment_shop_verify_receipt_request",
              (ProductId, "product_id", Int, Required),
              (Receipt, "receipt", String, Optional),
              (TransactionId, "transaction_id", String, Optional),
              (Signature, "signature", String, Optional),
              (SignedData, "signed_data", String, Optional),
              (CurrencyCode, "currency_code", String, Optional),
              (FormattedPrice, "formatted_price", String, Optional));

// Result 1 delivers the purchase; 2 is an invalid receipt, 3 a platform error, 4 already bought.
// Any other code is a failure too, and the purchase stays pending.
WAMELO_RECORD(PostPaymentShopVerifyReceipt200Response, "post_payment_shop_verify_receipt_200_response",
              (ResultCode, "result_code", Int, Required),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

// clang-format on

}  // namespace Wamelo::OpenApi::Model
