// The store back-end for development: it talks to no store. It invents products,
// completes every purchase at once (still through the pre-purchase, purchased and
// success steps, so the game's server calls run as on a device), restores three invented
// purchases and finds no unfinished ones. Failures can be injected per step.
//
// It completes purchases only in a development setup (the engine's editor or a debug
// build). Anywhere else it stays closed: billing is not supported, queries and restores
// fail, resumes find nothing, so no purchase without a store reaches a server.
#pragma once

#include <optional>

#include "framework/billing/AbstractBilling.h"

namespace Pallex::Billing {

class BillingEditor final : public AbstractBilling {
public:
    static constexpr const char* NoStoreMessage = "No store is available on this platform.";

    BillingEditor(PrePurchaseRequestDelegate defaultPrePurchaseRequest,
                  PurchasedRequestDelegate defaultPurchasedRequest,
                  SuccessPurchaseDelegate defaultSuccessPurchase,
                  FailurePurchaseDelegate defaultFailurePurchase,
                  RefreshReceiptDelegate defaultRefreshReceipt);
    ~BillingEditor() override;

    // Whether this program may complete purchases without a store.
    static bool IsDevelopmentSetup();

    // Injected failures (a test or debug hook). When set, every product query fails with
    // the query error; the purchase error fails the step its kind names: billing not
    // supported, the store purchase, the finish or the re-query.
    static const std::optional<QueryError>& StubQueryError();
    static void SetStubQueryError(std::optional<QueryError> error);
    static const std::optional<PurchaseError>& StubPurchaseError();
    static void SetStubPurchaseError(std::optional<PurchaseError> error);

    void Dispose() override;
    using AbstractBilling::Resume;
    void Resume(ResumeProductsCallback onGetResumeProducts) override;
    void Resume(ResumeProductsCallback onGetResumeProducts,
                ResumeFailureCallback onFailureGetResumeProduct) override;
    void Resume(ResumeProductsCallback onGetResumeProducts, ResumeFailureCallback onFailureGetResumeProducts,
                const ProcessedProductList& processedProducts) override;
    void Resume(ResumeProductsCallback onGetResumeProducts, ResumeFailureCallback onFailureGetResumeProducts,
                GetResumedPlatformProductsDelegate onGetResumedPlatformProducts,
                const ProcessedProductList& processedProducts) override;
    BillingSupport IsBillingSupported() override;
    void RefreshReceipt() override;
    void OnAfterPlatformPurchase() override;
    void Restore() override;

    // Hands each resumed purchase to the purchased request.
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
    const bool open_;
};

}  // namespace Pallex::Billing
