// The callbacks that the billing core, its store back-ends and the game exchange.
// Continuation parameters must be called exactly once by whoever receives them, or the
// request stays current and later requests of its kind wait.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/billing/PrePurchaseProduct.h"
#include "framework/billing/Product.h"
#include "framework/billing/PurchaseError.h"
#include "framework/billing/PurchaseSuccessTypes.h"
#include "framework/billing/PurchasedProduct.h"
#include "framework/billing/QueryError.h"
#include "framework/billing/RestoreError.h"
#include "framework/billing/ResumeError.h"

namespace Pallex::Billing {

using ProductList = std::vector<std::shared_ptr<Product>>;
using PurchasedProductList = std::vector<std::shared_ptr<PurchasedProduct>>;
using ProductIdList = std::vector<std::string>;

// The game's server validation before the store purchase: (product, startPurchase,
// failurePrePurchase).
using PrePurchaseRequestDelegate =
    std::function<void(const std::shared_ptr<PrePurchaseProduct>& product,
                       std::function<void(const std::shared_ptr<PrePurchaseProduct>&)> startPurchase,
                       std::function<void(const PurchaseError&)> failurePrePurchase)>;
// The game's receipt verification after the store purchase: (purchasedProduct,
// finishPurchase, failurePurchasedRequest).
using PurchasedRequestDelegate =
    std::function<void(const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                       std::function<void(const std::shared_ptr<PurchasedProduct>&)> finishPurchase,
                       std::function<void(const PurchaseError&)> failurePurchasedRequest)>;
// A purchase ended well, is pending, or found nothing (then without a purchase).
using SuccessPurchaseDelegate = std::function<void(const std::shared_ptr<Product>& product,
                                                   const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                                                   PurchaseSuccessTypes successType)>;
using FailurePurchaseDelegate = std::function<void(const PurchaseError& error)>;
// Verification reported an out-of-date receipt: (purchasedProduct, refreshReceipt,
// cancelRefreshReceipt).
using RefreshReceiptDelegate =
    std::function<void(const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                       std::function<void()> refreshReceipt, std::function<void()> cancelRefreshReceipt)>;
// Asked for the product ids to query: (startQuery, failQuery).
using QueryRequestDelegate = std::function<void(std::function<void(const ProductIdList&)> startQuery,
                                                std::function<void(const QueryError&)> failQuery)>;
// Asked for the in-app and the subscription ids separately.
using QueryItemsRequestDelegate = std::function<void(
    std::function<void(const ProductIdList& inappIds, const ProductIdList& subsIds)> startQuery,
    std::function<void(const QueryError&)> failQuery)>;
using SuccessQueryDelegate = std::function<void(const ProductList& products)>;
using FailureQueryDelegate = std::function<void(const QueryError& error)>;
// The restored purchases and the continuation that finishes them.
using SuccessRestoreDelegate = std::function<void(
    const PurchasedProductList& products, std::function<void(const PurchasedProductList&)> finishRestore)>;
using FailureRestoreDelegate = std::function<void(const RestoreError& error)>;
using SuccessResumeDelegate = std::function<void(const PurchasedProductList& products)>;
// The store's own list of unfinished purchases.
using GetResumedPlatformProductsDelegate = std::function<void(const PurchasedProductList& products)>;
using FailureResumeDelegate = std::function<void(const ResumeError& error)>;
using InitializationCompletedDelegate = std::function<void(bool result)>;
using ShouldAddStorePaymentDelegate = std::function<void(const std::shared_ptr<Product>& product)>;
using FailurePurchasedRequestDelegate = std::function<void(const std::optional<std::string>& message)>;
using FailureQueryRequestDelegate = std::function<void(const std::optional<std::string>& message)>;

}  // namespace Pallex::Billing
