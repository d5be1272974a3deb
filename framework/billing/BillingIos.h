// The store back-end on iOS. This program has no iOS store bridge, so the back-end is a
// shell that ends every store step at once: a purchase passes the pre-purchase step and
// then fails as not supported, queries and restores fail, and a resume finds nothing.
// Nothing waits on it for ever.
#pragma once

#include "framework/billing/AbstractBilling.h"

namespace Pallex::Billing {

class BillingIos final : public AbstractBilling {
public:
    static constexpr const char* NoBridgeMessage = "There is no iOS store bridge in this program.";

    // The store-payment callback is not kept: nothing here could call it.
    BillingIos(PrePurchaseRequestDelegate defaultPrePurchaseRequest,
               PurchasedRequestDelegate defaultPurchasedRequest,
               SuccessPurchaseDelegate defaultSuccessPurchase, FailurePurchaseDelegate defaultFailurePurchase,
               RefreshReceiptDelegate defaultRefreshReceipt,
               ShouldAddStorePaymentDelegate shouldAddStorePayment);
    ~BillingIos() override;

    void Dispose() override;
    using AbstractBilling::Resume;
    void Resume(ResumeProductsCallback onGetResumeProducts) override;
    // Runs a resume context through the billing service's queue.
    void Resume(ResumeProductsCallback onGetResumeProducts,
                ResumeFailureCallback onFailureGetResumeProduct) override;
    void Resume(ResumeProductsCallback onGetResumeProducts, ResumeFailureCallback onFailureGetResumeProducts,
                const ProcessedProductList& processedProducts) override;
    void Resume(ResumeProductsCallback onGetResumeProducts, ResumeFailureCallback onFailureGetResumeProducts,
                GetResumedPlatformProductsDelegate onGetResumedPlatformProducts,
                const ProcessedProductList& processedProducts) override;
    // Always supported: the purchase itself reports the missing store.
    BillingSupport IsBillingSupported() override;
    void RefreshReceipt() override;
    void OnAfterPlatformPurchase() override;
    void Restore() override;

    void ResumeExecute(const PurchasedProductList& products);

protected:
    void PrePurchaseCore() override;
    void QueryProductsCore(const ProductIdList& productIds) override;
    void QueryProductsCore(const ProductIdList& productIds, const ProductIdList& subsIds) override;
    void PurchaseCore(const std::shared_ptr<PrePurchaseProduct>& prePurchaseProduct) override;
    void FinishPurchaseCore(const std::shared_ptr<PurchasedProduct>& purchasedProduct) override;
    void ReQueryProductsCore(const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                             CompleteReQueryCallback completeReQuery) override;
    void FinishRestoredProducts(const PurchasedProductList& restoredProducts) override;
    void Resume() override;

private:
    ShouldAddStorePaymentDelegate shouldAddStorePayment_;
};

}  // namespace Pallex::Billing
