// The store-independent half of every purchase, product query, restore and resume. It
// executes the contexts the billing service takes from its queues, keeps at most one
// current context per kind (a restore and a resume never run together), asks the
// application's callbacks for the steps that need the app server, and leaves every store
// operation to a back-end subclass. Back-ends report store answers through the Handle...
// entry points, which pick the callback, clear the current context and deliver.
//
// Every continuation handed to the application is one-shot and bound to the context it
// was made for: a second call, or a call after that context has ended, is ignored with a
// Warn. When every copy of a continuation pair is destroyed without a call, the step's
// failure is posted to the main thread, so no request stays current for ever.
// Main thread only; no lock is taken.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/billing/Delegates.h"
#include "framework/billing/ProcessedProduct.h"
#include "framework/billing/PurchaseContext.h"
#include "framework/billing/QueryContext.h"
#include "framework/billing/RestoreContext.h"
#include "framework/billing/ResumeContext.h"
#include "framework/core/ContextQueue.h"
#include "framework/core/IDisposable.h"
#include "framework/core/ILogger.h"

namespace Pallex::Billing {

// The unfinished purchases found by a resume, with the continuation that hands each of
// them to the purchased request.
using ResumeProductsCallback = std::function<void(const PurchasedProductList& products,
                                                  std::function<void(const PurchasedProductList&)>)>;
using ResumeFailureCallback = std::function<void(const ResumeError& error)>;
// What a re-query hands back: the store's product (null when it has none), the purchase
// and how it ended.
using CompleteReQueryCallback = std::function<void(
    const std::shared_ptr<Product>&, const std::shared_ptr<PurchasedProduct>&, PurchaseSuccessTypes)>;
using ProcessedProductList = std::vector<ProcessedProduct>;

// (supported, the reason when not).
using BillingSupport = std::pair<bool, std::string>;

class AbstractBilling : public IContextExecutor<QueryContext>,
                        public IContextExecutor<PurchaseContext>,
                        public IContextExecutor<RestoreContext>,
                        public IContextExecutor<ResumeContext>,
                        public IDisposable {
public:
    AbstractBilling(const AbstractBilling&) = delete;
    AbstractBilling& operator=(const AbstractBilling&) = delete;
    ~AbstractBilling() override;

    // Admission: a query when no query is current, a purchase when no purchase is, a
    // restore or a resume when neither a restore nor a resume is.
    bool CanExecute(const std::shared_ptr<QueryContext>& context) override;
    bool CanExecute(const std::shared_ptr<PurchaseContext>& context) override;
    bool CanExecute(const std::shared_ptr<RestoreContext>& context) override;
    bool CanExecute(const std::shared_ptr<ResumeContext>& context) override;

    void Execute(const std::shared_ptr<QueryContext>& context) override;
    // ArgumentNullException for a null context, ArgumentException for one without a
    // product; either leaves the core as it was.
    void Execute(const std::shared_ptr<PurchaseContext>& context) override;
    void Execute(const std::shared_ptr<RestoreContext>& context) override;
    void Execute(const std::shared_ptr<ResumeContext>& context) override;

    // Releases the store connection and sets Disposed; a second call does nothing.
    void Dispose() override = 0;

    // Finds the purchases the store still holds unfinished and calls
    // onGetResumeProducts(products, resumeExecute); resumeExecute hands each of them to
    // the purchased request.
    virtual void Resume(ResumeProductsCallback onGetResumeProducts) = 0;
    virtual void Resume(ResumeProductsCallback onGetResumeProducts,
                        ResumeFailureCallback onFailureGetResumeProducts) = 0;
    virtual void Resume(ResumeProductsCallback onGetResumeProducts,
                        ResumeFailureCallback onFailureGetResumeProducts,
                        const ProcessedProductList& processedProducts) = 0;
    virtual void Resume(ResumeProductsCallback onGetResumeProducts,
                        ResumeFailureCallback onFailureGetResumeProducts,
                        GetResumedPlatformProductsDelegate onGetResumedPlatformProducts,
                        const ProcessedProductList& processedProducts) = 0;
    virtual BillingSupport IsBillingSupported() = 0;
    // Whether the store has answered its set-up, either way; a back-end with no set-up to
    // wait for has answered from the start.
    virtual bool IsSetupAnswered() { return true; }
    // Refreshes the receipt of CurrentPurchasedProduct and submits the purchase again.
    virtual void RefreshReceipt() = 0;
    // The application is back from the background.
    virtual void OnAfterPlatformPurchase() = 0;
    // Asks the store for the owned subscriptions.
    virtual void Restore() = 0;

    // Builds the purchase request of the current purchase and asks its pre-purchase step
    // (its own, else the default).
    void HandleExecutePurchase(const std::shared_ptr<PurchaseContext>& context,
                               const std::optional<ProductIdList>& subscribedProductIds);
    // Ends the current purchase as "refresh receipt canceled.".
    void CancelRefreshReceipt();

    // Ends the current contexts of every kind and the given waiting ones with failures
    // carrying the message (a purchase as BillingNotSupported, the others as
    // FailedOnPlatformRequest), for a back-end being replaced.
    void EndContexts(const std::vector<std::shared_ptr<QueryContext>>& waitingQueries,
                     const std::vector<std::shared_ptr<PurchaseContext>>& waitingPurchases,
                     const std::vector<std::shared_ptr<ResumeContext>>& waitingResumes,
                     const std::vector<std::shared_ptr<RestoreContext>>& waitingRestores,
                     const std::string& message);

    bool Disposed() const noexcept { return disposed_; }

    const std::shared_ptr<QueryContext>& CurrentQueryContext() const noexcept { return currentQuery_; }
    const std::shared_ptr<PurchaseContext>& CurrentPurchaseContext() const noexcept {
        return currentPurchase_;
    }
    const std::shared_ptr<RestoreContext>& CurrentRestoreContext() const noexcept { return currentRestore_; }
    const std::shared_ptr<ResumeContext>& CurrentResumeContext() const noexcept { return currentResume_; }
    // The purchase whose receipt refresh is under way.
    const std::shared_ptr<PurchasedProduct>& CurrentPurchasedProduct() const noexcept {
        return currentPurchasedProduct_;
    }

    // Where a product id is needed and no purchase record gives one.
    static constexpr const char* UnknownProductId = "Unknown";

protected:
    AbstractBilling(ILogger& logger, PrePurchaseRequestDelegate defaultPrePurchaseRequest,
                    PurchasedRequestDelegate defaultPurchasedRequest,
                    SuccessPurchaseDelegate defaultSuccessPurchase,
                    FailurePurchaseDelegate defaultFailurePurchase,
                    RefreshReceiptDelegate defaultRefreshReceipt);

    ILogger& GetLogger() const noexcept { return logger_; }
    void SetDisposed(bool value) noexcept { disposed_ = value; }
    void SetCurrentPurchasedProduct(std::shared_ptr<PurchasedProduct> value) {
        currentPurchasedProduct_ = std::move(value);
    }
    // For the destructor of each concrete back-end: disposes it when that has not
    // happened, logging an error of Dispose instead of raising it.
    void DisposeOnDestruction() noexcept;

    // Posts the action to the main thread; it runs only if this back-end still exists.
    void PostWhileAlive(std::function<void()> action);
    // Starts a resume through the resume queue. The products the store answers go to
    // onGetResumeProducts with a one-shot continuation that runs execute, or straight to
    // execute when there is no callback; a failure goes to onFailureGetResumeProducts.
    void ExecuteResumeContext(ResumeProductsCallback onGetResumeProducts,
                              ResumeFailureCallback onFailureGetResumeProducts,
                              std::function<void(const PurchasedProductList&)> execute);
    // A continuation that runs once and is then ignored with a Warn naming it.
    template <class... A>
    std::function<void(A...)> OneShot(std::string name, std::type_identity_t<std::function<void(A...)>> body);

    // Prepares the purchase of CurrentPurchaseContext and calls HandleExecutePurchase,
    // or ends it with HandleFailurePurchase.
    virtual void PrePurchaseCore() = 0;
    virtual void QueryProductsCore(const ProductIdList& productIds) = 0;
    virtual void QueryProductsCore(const ProductIdList& productIds, const ProductIdList& subsIds) = 0;
    // Runs the store purchase; ends with HandlePurchasedRequest (completed),
    // HandleSuccessPurchase (pending, or success without a purchase) or
    // HandleFailurePurchase.
    virtual void PurchaseCore(const std::shared_ptr<PrePurchaseProduct>& prePurchaseProduct) = 0;
    // Finishes the purchase in the store; ends with HandleSuccessPurchase(Normal) or
    // HandleFailurePurchase.
    virtual void FinishPurchaseCore(const std::shared_ptr<PurchasedProduct>& purchasedProduct) = 0;
    virtual void ReQueryProductsCore(const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                                     CompleteReQueryCallback completeReQuery) = 0;
    virtual void FinishRestoredProducts(const PurchasedProductList& restoredProducts) = 0;
    // Asks the store for unfinished purchases; ends with HandleSuccessResume or
    // HandleFailureResume.
    virtual void Resume() = 0;

    void HandleSuccessQuery(const ProductList& products);
    void HandleFailureQuery(const QueryError& error);
    // Hands a store purchase to the purchased request: the current purchase's own when it
    // is that purchase's answer, else the default; with neither the purchase fails and stays
    // unfinished in the store. Before the store has answered the current purchase, an answer
    // for its product is taken as that answer, and its record then names the purchase.
    void HandlePurchasedRequest(const std::shared_ptr<PurchasedProduct>& purchasedProduct);
    // The same for a purchase the store still held unfinished: it is never taken for the
    // current purchase's answer, even for the same product.
    void HandleResumedPurchasedRequest(const std::shared_ptr<PurchasedProduct>& purchasedProduct);
    // A finish (Normal) is the current purchase's only when it names the purchase its record
    // names (by token, else by order id); a pending or empty answer is the current purchase's
    // by product. Any other success goes through ReQueryProductsCore to the default success
    // callback and leaves the current purchase as it is; while a purchase is current, one that
    // names no purchase (neither token nor order id) is logged and dropped.
    void HandleSuccessPurchase(const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                               PurchaseSuccessTypes successType);
    void HandleSuccessPurchase(const std::shared_ptr<Product>& product,
                               const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                               PurchaseSuccessTypes successType);
    void HandleFailurePurchase(const PurchaseError& error);
    void HandleSuccessRestore(const PurchasedProductList& products);
    void HandleFailureRestore(const RestoreError& error);
    void HandleSuccessResume(const PurchasedProductList& products,
                             const PurchasedProductList* platformProducts);
    void HandleFailureResume(const ResumeError& error);

private:
    struct Anchor {
        AbstractBilling* billing;
    };
    class Step;
    // A step's continuations share one Step: the first call claims it; when none was
    // called and all are gone, `dropped` runs on the main thread if `context` (null for
    // none) is still current then. `current` tells whether a context is still current.
    std::shared_ptr<Step> MakeStep(std::string name, std::function<bool(AbstractBilling&)> current,
                                   std::function<void(AbstractBilling&)> dropped);
    template <class... A>
    static std::function<void(A...)> Continuation(
        std::shared_ptr<Step> step, std::type_identity_t<std::function<void(AbstractBilling&, A...)>> body);
    void RefreshCheck(const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                      const RefreshReceiptDelegate& refreshReceipt, const PurchaseError& error,
                      bool ofCurrent);
    std::function<bool(AbstractBilling&)> PurchaseIsCurrent() const;
    // The store's record of the current purchase, once the store has answered it.
    std::shared_ptr<PurchasedProduct> CurrentPurchaseRecord() const;
    // Whether the record is the current purchase's; before the store has answered that
    // purchase only an answer to its own flow (byProduct) can be, by product id.
    bool IsOfCurrentPurchase(const PurchasedProduct& record, bool byProduct) const;
    void PurchasedRequest(const std::shared_ptr<PurchasedProduct>& purchasedProduct, bool ofCurrent);
    // A purchase's failure: the current purchase's ends it; any other goes to the default
    // failure callback and leaves the current purchase as it is.
    void FailPurchase(const PurchaseError& error, bool ofCurrent);
    void SucceedOutsideCurrentPurchase(const std::shared_ptr<Product>& product,
                                       const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                                       PurchaseSuccessTypes successType);
    std::function<void(AbstractBilling&)> WhenBound(std::function<void(AbstractBilling&)> dropped) const;
    void IgnoredContinuation(const std::string& name);

    ILogger& logger_;
    std::shared_ptr<QueryContext> currentQuery_;
    std::shared_ptr<PurchaseContext> currentPurchase_;
    // The purchase whose store record currentRecord_ is; a record of an ended purchase is
    // no one's.
    std::weak_ptr<PurchaseContext> recordOwner_;
    std::shared_ptr<PurchasedProduct> currentRecord_;
    std::shared_ptr<PurchasedProduct> currentPurchasedProduct_;
    std::shared_ptr<RestoreContext> currentRestore_;
    std::shared_ptr<ResumeContext> currentResume_;
    bool disposed_ = false;
    PrePurchaseRequestDelegate defaultPrePurchaseRequest_;
    PurchasedRequestDelegate defaultPurchasedRequest_;
    SuccessPurchaseDelegate defaultSuccessPurchase_;
    FailurePurchaseDelegate defaultFailurePurchase_;
    RefreshReceiptDelegate defaultRefreshReceipt_;
    std::shared_ptr<Anchor> anchor_;
};

template <class... A>
std::function<void(A...)> AbstractBilling::OneShot(std::string name,
                                                   std::type_identity_t<std::function<void(A...)>> body) {
    auto called = std::make_shared<bool>(false);
    std::weak_ptr<Anchor> anchor = anchor_;
    return [called, anchor, name = std::move(name), body = std::move(body)](A... args) {
        const std::shared_ptr<Anchor> alive = anchor.lock();
        if (!alive) return;
        if (*called) {
            alive->billing->IgnoredContinuation(name);
            return;
        }
        *called = true;
        if (body) body(std::forward<A>(args)...);
    };
}

}  // namespace Pallex::Billing
