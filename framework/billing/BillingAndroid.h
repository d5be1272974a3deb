// The store back-end on Android: every store step goes to the Play billing bridge, and each
// of the bridge's answers, raised on the main thread, becomes one of the core's outcomes.
// Consumable products are consumed once the game has verified them; subscriptions are
// acknowledged (or not) instead. Main thread only.
#pragma once

#include <vector>

#include "framework/billing/AbstractBilling.h"
#include "framework/billing/GoogleInAppBilling.h"

namespace Pallex::Billing {

class BillingAndroid final : public AbstractBilling {
public:
    static constexpr const char* MissingDetailMessage = "resume product product detail is not exist.";

    // Sets up the bridge at once; billing is not supported until the setup answers.
    BillingAndroid(PrePurchaseRequestDelegate defaultPrePurchaseRequest,
                   PurchasedRequestDelegate defaultPurchasedRequest,
                   SuccessPurchaseDelegate defaultSuccessPurchase,
                   FailurePurchaseDelegate defaultFailurePurchase,
                   RefreshReceiptDelegate defaultRefreshReceipt, bool enableClientAcknowledge,
                   InitializationCompletedDelegate defaultInitializationCompleted);
    ~BillingAndroid() override;

    // Stops listening to the bridge and closes it; a second call does nothing.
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
    BillingSupport IsBillingSupported() override;
    bool IsSetupAnswered() override { return setupAnswered_; }
    // The store has no receipt refresh.
    void RefreshReceipt() override;
    // Lets the bridge end a purchase flow the pause interrupted, while a purchase is current.
    void OnAfterPlatformPurchase() override;
    void Restore() override;

    // Hands each resumed purchase to the purchased request.
    void ResumeExecute(const PurchasedProductList& products);

    // The products of purchases found by purchases queries and not yet finished.
    const ProductList& ResumedProducts() const noexcept { return resumedProducts_; }

protected:
    void PrePurchaseCore() override;
    void QueryProductsCore(const ProductIdList& productIds) override;
    void QueryProductsCore(const ProductIdList& productIds, const ProductIdList& subsIds) override;
    // ArgumentOutOfRangeException for a proration mode the bridge has no call for.
    void PurchaseCore(const std::shared_ptr<PrePurchaseProduct>& prePurchaseProduct) override;
    void FinishPurchaseCore(const std::shared_ptr<PurchasedProduct>& purchasedProduct) override;
    void ReQueryProductsCore(const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                             CompleteReQueryCallback completeReQuery) override;
    void FinishRestoredProducts(const PurchasedProductList& restoredProducts) override;
    void Resume() override;

private:
    void HandleSetupSucceeded();
    void HandleSetupFailed(const GoogleIabResult& result);
    void HandleQueryInventorySucceeded(const GoogleIabProductDetailList& productDetails);
    void HandleQueryInventoryFailed(const GoogleIabResult& result);
    void HandlePurchaseSucceed(const GoogleInAppBilling::PurchasePtr& purchase);
    void HandlePurchaseFailed(const GoogleIabResult& result);
    void HandleConsumeSucceeded(const GoogleIabPurchase& googlePurchase);
    void HandleConsumeFailed(const GoogleIabResult& result);
    void HandleAcknowledgeSucceeded(const GoogleIabPurchase& googlePurchase);
    void HandleAcknowledgeFailed(const GoogleIabResult& result);
    void HandleRestoreSucceeded(const GoogleIabPurchaseList& purchases);
    void HandleRestoreFailed(const GoogleIabResult& result);
    void HandleQueryPurchasesSucceeded(const GoogleIabPurchaseList& purchases,
                                       const GoogleIabProductDetailList& productDetails);
    void HandleQueryPurchasesFailed(const GoogleIabResult& result);

    // Who a purchases answer is for: a current restore, else the subscription purchase that
    // asked, else a resume (also when nothing is current), else nobody.
    enum class PurchasesRoad { Restore, Subscription, Resume, Nobody };
    PurchasesRoad TakePurchasesRoad();
    void AddHandlers();
    void RemoveHandlers();
    std::string CurrentProductId() const;

    ProductList resumedProducts_;
    bool isBillingSupported_ = false;
    bool setupAnswered_ = false;
    std::string billingNotSupportedMessage_;
    bool enableClientAcknowledge_ = false;
    InitializationCompletedDelegate defaultInitializationCompleted_;
    std::vector<std::function<void()>> removeHandlers_;
    // The subscription purchase whose pre-purchase waits for the purchases answer.
    std::weak_ptr<PurchaseContext> subscriptionQuery_;
};

}  // namespace Pallex::Billing
