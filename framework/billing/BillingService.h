// The one billing object of the process: an engine component on an object of its own
// ("BillingService") that survives scene loads. It chooses the store back-end for the
// platform, hands it the application's default purchase callbacks, keeps one queue per
// context kind and, once a frame, lets each queue start its next context when the back-end
// admits it, in the order query, purchase, resume, restore. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/billing/AbstractBilling.h"
#include "framework/core/ContextQueue.h"
#include "framework/core/ILogger.h"
#include "host/engine/Component.h"

namespace Pallex::Billing {

class BillingService final : public host::Component {
public:
    // The application's default callbacks, as a back-end is built with them.
    struct Defaults {
        PrePurchaseRequestDelegate prePurchaseRequest;
        PurchasedRequestDelegate purchasedRequest;
        SuccessPurchaseDelegate successPurchase;
        FailurePurchaseDelegate failurePurchase;
        RefreshReceiptDelegate refreshReceipt;
    };
    using BackEndFactory = std::function<std::unique_ptr<AbstractBilling>(const Defaults&)>;

    static constexpr const char* NotInitializedMessage = "BillingService has not been initialized yet.";
    static constexpr const char* ReinitializedMessage = "The billing service was initialized again.";

    // The service, created with its object on first use (the main-thread dispatcher is
    // initialised first).
    static BillingService& Instance();

    bool IsInitialized() const noexcept { return initialized_; }

    // Builds the back-end and the queues. While initialised with billing supported a
    // second call changes nothing; otherwise the old back-end is disposed and replaced,
    // and the contexts it and its queues still held end with failures.
    void Initialize(PrePurchaseRequestDelegate prePurchaseRequest, PurchasedRequestDelegate purchasedRequest,
                    SuccessPurchaseDelegate successPurchase, FailurePurchaseDelegate failurePurchase,
                    RefreshReceiptDelegate refreshReceiptPurchase,
                    ShouldAddStorePaymentDelegate shouldAddStorePayment, bool enableClientAcknowledge,
                    InitializationCompletedDelegate initializationCompleted);
    void Initialize(PrePurchaseRequestDelegate prePurchaseRequest, PurchasedRequestDelegate purchasedRequest,
                    SuccessPurchaseDelegate successPurchase, FailurePurchaseDelegate failurePurchase,
                    RefreshReceiptDelegate refreshReceiptPurchase);
    void Initialize(PrePurchaseRequestDelegate prePurchaseRequest, PurchasedRequestDelegate purchasedRequest,
                    SuccessPurchaseDelegate successPurchase, FailurePurchaseDelegate failurePurchase,
                    RefreshReceiptDelegate refreshReceiptPurchase,
                    ShouldAddStorePaymentDelegate shouldAddStorePayment);
    void Initialize(PrePurchaseRequestDelegate prePurchaseRequest, PurchasedRequestDelegate purchasedRequest,
                    SuccessPurchaseDelegate successPurchase, FailurePurchaseDelegate failurePurchase,
                    RefreshReceiptDelegate refreshReceiptPurchase, bool enableClientAcknowledge);

    // False before initialisation.
    bool IsBillingSupported();
    // Whether the back-end's store has answered its set-up, supported or not; false before
    // initialisation.
    bool IsSetupAnswered();

    // Queue a copy of the context (what the contexts' Execute reaches); before
    // initialisation the context is logged and dropped.
    void Query(const QueryContext& context);
    void Purchase(const PurchaseContext& context);
    void Restore(const RestoreContext& context);
    void Resume(const ResumeContext& context);

    // Resumption of the purchases the store still holds unfinished, through the back-end.
    void Resume();
    void Resume(ResumeProductsCallback onGetResumeProducts);
    void Resume(ResumeProductsCallback onGetResumeProducts, ResumeFailureCallback onFailureGetResumeProducts);
    void Resume(ResumeProductsCallback onGetResumeProducts, ResumeFailureCallback onFailureGetResumeProducts,
                const ProcessedProductList& processedProducts);
    void Resume(ResumeProductsCallback onGetResumeProducts,
                GetResumedPlatformProductsDelegate onGetResumedPlatformProducts,
                ResumeFailureCallback onFailureGetResumeProducts,
                const ProcessedProductList& processedProducts);

    void RefreshReceipt();
    void CaneclRefresh();
    std::string GetSavedIAPPromoProductId() const { return ""; }

    // The back-end in use (null before initialisation).
    AbstractBilling* BackEnd() const noexcept { return billing_.get(); }

    // Tests: back-ends come from the factory instead of the platform's choice (none
    // restores the choice).
    static void SetBackEndFactoryForTests(BackEndFactory factory);
    // Tests: no service, no back-end factory, no injected editor failures.
    static void ResetForTests();

    BillingService();
    ~BillingService() override;

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    struct Queues {
        explicit Queues(AbstractBilling& billing)
            : query(billing), purchase(billing), resume(billing), restore(billing) {}
        ContextQueue<QueryContext> query;
        ContextQueue<PurchaseContext> purchase;
        ContextQueue<ResumeContext> resume;
        ContextQueue<RestoreContext> restore;
    };

    std::unique_ptr<AbstractBilling> MakeBackEnd(
        const Defaults& defaults, bool enableClientAcknowledge,
        const InitializationCompletedDelegate& initializationCompleted);
    bool RequireInitialized();
    template <class T>
    void Process(ContextQueue<T>& queue);

    bool initialized_ = false;
    ILogger& logger_;
    std::unique_ptr<AbstractBilling> billing_;
    std::unique_ptr<Queues> queues_;
    // Replaced back-ends and queues, kept until the next frame: one of them may be on the
    // call stack when a callback initialises the service again.
    std::vector<std::unique_ptr<AbstractBilling>> retiredBillings_;
    std::vector<std::unique_ptr<Queues>> retiredQueues_;
};

}  // namespace Pallex::Billing
