/*
 * Stands in for a store that cannot be reached: queries, purchases, finishes, re-queries and
 * restores each report a failure to the core before they return. Resumes are the exception. The
 * one without arguments succeeds with an empty list, while the overloads taking callbacks all end
 * in ExecuteResumeContext, which is given ResumeExecute to submit the purchases it is handed.
 */
#include "framework/billing/BillingIos.h"

#include "framework/core/Logger.h"

namespace Pallex::Billing {

// The payment delegate is unnamed and dropped; only the other five are moved on to the core.
BillingIos::BillingIos(PrePurchaseRequestDelegate defaultPrePurchaseRequest,
                       PurchasedRequestDelegate defaultPurchasedRequest,
                       SuccessPurchaseDelegate defaultSuccessPurchase,
                       FailurePurchaseDelegate defaultFailurePurchase,
                       RefreshReceiptDelegate defaultRefreshReceipt, ShouldAddStorePaymentDelegate)
    : AbstractBilling(Logger::Get<BillingIos>(), std::move(defaultPrePurchaseRequest),
                      std::move(defaultPurchasedRequest), std::move(defaultSuccessPurchase),
                      std::move(defaultFailurePurchase), std::move(defaultRefreshReceipt)) {}

BillingIos::~BillingIos() { DisposeOnDestruction(); }

void BillingIos::Dispose() {
    if (Disposed()) return;
    SetDisposed(true);
}

BillingSupport BillingIos::IsBillingSupported() { return {true, ""}; }

void BillingIos::PrePurchaseCore() { HandleExecutePurchase(CurrentPurchaseContext(), std::nullopt); }

void BillingIos::QueryProductsCore(const ProductIdList& productIds) { QueryProductsCore(productIds, {}); }

// Neither list is looked at, so even an empty request fails here.
void BillingIos::QueryProductsCore(const ProductIdList&, const ProductIdList&) {
    HandleFailureQuery(QueryError::FailedOnPlatformRequest(NoBridgeMessage));
}

void BillingIos::PurchaseCore(const std::shared_ptr<PrePurchaseProduct>& prePurchaseProduct) {
    HandleFailurePurchase(PurchaseError::BillingNotSupported(prePurchaseProduct->Id(), NoBridgeMessage));
}

void BillingIos::FinishPurchaseCore(const std::shared_ptr<PurchasedProduct>& purchasedProduct) {
    HandleFailurePurchase(PurchaseError::BillingNotSupported(purchasedProduct->Id(), NoBridgeMessage));
}

// The callback is never called; the core learns the result through HandleFailurePurchase alone.
void BillingIos::ReQueryProductsCore(const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                                     CompleteReQueryCallback) {
    HandleFailurePurchase(PurchaseError::FailedOnReQuery(purchasedProduct->Id(), NoBridgeMessage));
}

// Without a current purchase this returns silently and no failure is reported. Otherwise the
// purchase is copied out and the slot cleared before the failure is raised, so handlers of that
// failure no longer find it as current. The local pointer keeps the object alive long enough to
// read its id, and a purchase without one is reported under UnknownProductId.
void BillingIos::RefreshReceipt() {
    const std::shared_ptr<PurchasedProduct> purchase = CurrentPurchasedProduct();
    if (!purchase) return;
    SetCurrentPurchasedProduct(nullptr);
    HandleFailurePurchase(PurchaseError::FailedOnRefreshReceipt(purchase->Id().value_or(UnknownProductId),
                                                                "refresh receipt failed."));
}

void BillingIos::OnAfterPlatformPurchase() {}

void BillingIos::Restore() { HandleFailureRestore(RestoreError::FailedOnPlatformRequest(NoBridgeMessage)); }

void BillingIos::FinishRestoredProducts(const PurchasedProductList&) {}

void BillingIos::Resume() {
    // Without a store nothing is left unfinished; a failure here would send the game to
    // its title at every start.
    HandleSuccessResume({}, nullptr);
}

void BillingIos::Resume(ResumeProductsCallback onGetResumeProducts) {
    Resume(std::move(onGetResumeProducts), nullptr);
}

// Both callbacks go into the resume context, so success and failure are decided there and not in
// this method. The lambda captures this, which ties the executor to the lifetime of this back-end.
void BillingIos::Resume(ResumeProductsCallback onGetResumeProducts,
                        ResumeFailureCallback onFailureGetResumeProduct) {
    ExecuteResumeContext(std::move(onGetResumeProducts), std::move(onFailureGetResumeProduct),
                         [this](const PurchasedProductList& products) { ResumeExecute(products); });
}

// The processed list is not used, and the overload below also ignores its platform products
// delegate; both behave exactly like the two-callback form.
void BillingIos::Resume(ResumeProductsCallback onGetResumeProducts,
                        ResumeFailureCallback onFailureGetResumeProducts, const ProcessedProductList&) {
    Resume(std::move(onGetResumeProducts), std::move(onFailureGetResumeProducts));
}

void BillingIos::Resume(ResumeProductsCallback onGetResumeProducts,
                        ResumeFailureCallback onFailureGetResumeProducts, GetResumedPlatformProductsDelegate,
                        const ProcessedProductList&) {
    Resume(std::move(onGetResumeProducts), std::move(onFailureGetResumeProducts));
}

// Skips null entries and submits the rest in list order, each through the same purchased request
// step as a new purchase.
void BillingIos::ResumeExecute(const PurchasedProductList& products) {
    for (const auto& product : products) {
        if (!product) continue;
        GetLogger().Debug("Resume purchased request TransactionID:{0} ProductID:{1}",
                          product->TransactionId(), product->Id());
        HandlePurchasedRequest(product);
    }
}

}  // namespace Pallex::Billing
