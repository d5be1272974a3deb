/*
 * Drives purchases on Android by sending requests to the static GoogleInAppBilling and turning its
 * events into the results the base class handles. Requests return before their outcome is known;
 * the handlers subscribed at construction carry the flow on. A purchase runs from PrePurchaseCore
 * through PurchaseCore to HandlePurchaseSucceed, and FinishPurchaseCore then consumes or
 * acknowledges it. Restore, resume and the subscription check share one purchases query, so
 * TakePurchasesRoad works out from the current contexts who gets the answer. Product details from
 * that query stay in resumedProducts_ until ReQueryProductsCore takes them.
 */
#include "framework/billing/BillingAndroid.h"

#include <utility>

#include "framework/billing/ProductType.h"
#include "framework/core/BuildFlavor.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"

namespace Pallex::Billing {

namespace {

// The arguments are matched by position and several neighbours are texts, so a swapped pair could
// compile unnoticed. Keep the order in step with the constructor.
std::shared_ptr<PurchasedProduct> ToPurchasedProduct(const GoogleIabPurchase& purchase) {
    return std::make_shared<PurchasedProduct>(
        purchase.ProductId(), purchase.ItemType(), purchase.OriginalJson(), purchase.Signature(),
        purchase.OrderId(), purchase.PackageName(), purchase.PurchaseTime(), purchase.PurchaseToken(),
        purchase.AutoRenewing(), purchase.Acknowledged());
}

std::shared_ptr<Product> ToProduct(const GoogleIabProductDetail& detail) {
    return std::make_shared<Product>(detail.ProductId(), detail.Type(), detail.Title(), detail.Description(),
                                     detail.Price(), detail.FormattedPrice(),
                                     Currency::Resolve(detail.PriceCurrencyCode()), detail.BasePlanId(),
                                     detail.OfferId());
}

// A missing type counts as no subscription, which sends such a purchase to Consume when it is
// finished.
bool IsSubscription(const std::optional<std::string>& type) {
    return type && *type == ProductType::Subscription;
}

// The removal keeps the events alive until it has run.
template <class Event, class Handler>
std::function<void()> Subscribe(Event& event, Handler handler) {
    // The token is what lets the returned function remove this one handler and leave other
    // subscribers of the event alone.
    const auto token = event.Add(std::move(handler));
    return [&event, token, owner = GoogleInAppBilling::EventsOwner()] { event.Remove(token); };
}

}  // namespace

BillingAndroid::BillingAndroid(PrePurchaseRequestDelegate defaultPrePurchaseRequest,
                               PurchasedRequestDelegate defaultPurchasedRequest,
                               SuccessPurchaseDelegate defaultSuccessPurchase,
                               FailurePurchaseDelegate defaultFailurePurchase,
                               RefreshReceiptDelegate defaultRefreshReceipt, bool enableClientAcknowledge,
                               InitializationCompletedDelegate defaultInitializationCompleted)
    : AbstractBilling(Logger::Get<BillingAndroid>(), std::move(defaultPrePurchaseRequest),
                      std::move(defaultPurchasedRequest), std::move(defaultSuccessPurchase),
                      std::move(defaultFailurePurchase), std::move(defaultRefreshReceipt)),
      enableClientAcknowledge_(enableClientAcknowledge),
      defaultInitializationCompleted_(std::move(defaultInitializationCompleted)) {
    GoogleInAppBilling::EnableLogging(IsDebugBuild());
    // Subscribed before setup starts, so that an answer raised while StartSetup is still running
    // finds its handler.
    AddHandlers();
    try {
        GoogleInAppBilling::StartSetup();
    } catch (...) {
        // No handler may outlive a back-end that was never made.
        RemoveHandlers();
        SetDisposed(true);
        // The destructor of this class does not run when its constructor throws, so the clean-up
        // above has to be complete before the exception leaves.
        throw;
    }
}

// While this body runs, virtual calls still reach this class's overrides; in the base destructor
// they no longer would.
BillingAndroid::~BillingAndroid() { DisposeOnDestruction(); }

// Each handler captures a bare this, so each subscription must put its removal into
// removeHandlers_. One added outside the list would still be called after the object is gone.
void BillingAndroid::AddHandlers() {
    using G = GoogleInAppBilling;
    auto& r = removeHandlers_;
    r.push_back(Subscribe(G::SetupSucceeded(), [this] { HandleSetupSucceeded(); }));
    r.push_back(
        Subscribe(G::SetupFailed(), [this](const GoogleIabResult& result) { HandleSetupFailed(result); }));
    r.push_back(Subscribe(G::QueryInventorySucceeded(), [this](const GoogleIabProductDetailList& details) {
        HandleQueryInventorySucceeded(details);
    }));
    r.push_back(Subscribe(G::QueryInventoryFailed(),
                          [this](const GoogleIabResult& result) { HandleQueryInventoryFailed(result); }));
    r.push_back(Subscribe(G::PurchaseSucceeded(),
                          [this](const G::PurchasePtr& purchase) { HandlePurchaseSucceed(purchase); }));
    r.push_back(Subscribe(G::PurchaseFailed(),
                          [this](const GoogleIabResult& result) { HandlePurchaseFailed(result); }));
    r.push_back(Subscribe(G::ConsumeSucceeded(),
                          [this](const GoogleIabPurchase& purchase) { HandleConsumeSucceeded(purchase); }));
    r.push_back(Subscribe(G::ConsumeFailed(),
                          [this](const GoogleIabResult& result) { HandleConsumeFailed(result); }));
    r.push_back(Subscribe(G::AcknowledgeSucceeded(), [this](const GoogleIabPurchase& purchase) {
        HandleAcknowledgeSucceeded(purchase);
    }));
    r.push_back(Subscribe(G::AcknowledgeFailed(),
                          [this](const GoogleIabResult& result) { HandleAcknowledgeFailed(result); }));
    r.push_back(Subscribe(G::RestoreSucceeded(), [this](const GoogleIabPurchaseList& purchases) {
        HandleRestoreSucceeded(purchases);
    }));
    r.push_back(Subscribe(G::RestoreFailed(),
                          [this](const GoogleIabResult& result) { HandleRestoreFailed(result); }));
    r.push_back(Subscribe(G::QueryPurchasesSucceeded(), [this](const GoogleIabPurchaseList& purchases,
                                                               const GoogleIabProductDetailList& details) {
        HandleQueryPurchasesSucceeded(purchases, details);
    }));
    r.push_back(Subscribe(G::QueryPurchasesFailed(),
                          [this](const GoogleIabResult& result) { HandleQueryPurchasesFailed(result); }));
}

void BillingAndroid::RemoveHandlers() {
    for (const auto& remove : removeHandlers_) remove();
    // With the list empty, a second call removes nothing twice.
    removeHandlers_.clear();
}

void BillingAndroid::Dispose() {
    if (Disposed()) return;
    // The flag goes up first, so a nested call returns at once. Handlers leave before the back-end
    // is disposed, so no event raised by that disposal reaches this object.
    SetDisposed(true);
    RemoveHandlers();
    GoogleInAppBilling::Dispose();
}

std::string BillingAndroid::CurrentProductId() const {
    const std::shared_ptr<PurchaseContext>& current = CurrentPurchaseContext();
    // Context, product and id can each be missing; the failure handlers still need an id to report
    // and then get UnknownProductId.
    if (current && current->Product() && current->Product()->Id()) return *current->Product()->Id();
    return UnknownProductId;
}

// ---- setup ----

void BillingAndroid::HandleSetupSucceeded() {
    // The state is stored before the callback runs, so a callback that asks IsBillingSupported
    // already gets the new answer.
    isBillingSupported_ = true;
    setupAnswered_ = true;
    if (defaultInitializationCompleted_) defaultInitializationCompleted_(true);
}

void BillingAndroid::HandleSetupFailed(const GoogleIabResult& result) {
    isBillingSupported_ = false;
    setupAnswered_ = true;
    // Stored ahead of the callback for the same reason as on success; a result without a message
    // leaves an empty text.
    billingNotSupportedMessage_ = result.Message().value_or("");
    if (defaultInitializationCompleted_) defaultInitializationCompleted_(false);
}

// Returns what the setup handlers stored and asks the store nothing, so the answer means something
// only after setup has been answered.
BillingSupport BillingAndroid::IsBillingSupported() {
    return {isBillingSupported_, billingNotSupportedMessage_};
}

// ---- queries ----

void BillingAndroid::QueryProductsCore(const ProductIdList& productIds) { QueryProductsCore(productIds, {}); }

// The overload with one list ends here too, with no subscription ids. The products arrive later
// through one of the two inventory handlers.
void BillingAndroid::QueryProductsCore(const ProductIdList& productIds, const ProductIdList& subsIds) {
    GoogleInAppBilling::QueryInventory(productIds, subsIds);
}

void BillingAndroid::HandleQueryInventorySucceeded(const GoogleIabProductDetailList& productDetails) {
    GetLogger().Debug("QueryInventorySucceededEvent");
    ProductList products;
    products.reserve(productDetails.size());
    for (const auto& detail : productDetails) products.push_back(ToProduct(detail));
    HandleSuccessQuery(products);
}

void BillingAndroid::HandleQueryInventoryFailed(const GoogleIabResult& result) {
    GetLogger().Debug("ProductListRequestFailed: {0}", result.ToString());
    HandleFailureQuery(QueryError::FailedOnPlatformRequest(result.Message()));
}

// ---- purchases ----

void BillingAndroid::PrePurchaseCore() {
    const std::shared_ptr<PurchaseContext>& current = CurrentPurchaseContext();
    // A subscription may replace one already held, so the store is asked for the held ones first.
    // The purchase goes on in HandleQueryPurchasesSucceeded or ends in HandleQueryPurchasesFailed.
    if (current && current->Product() && IsSubscription(current->Product()->Type())) {
        // The subscriptions held now go to the pre-purchase step with the answer.
        subscriptionQuery_ = current;
        // The context has to be noted before this call, because TakePurchasesRoad recognises the
        // answer by it.
        GoogleInAppBilling::QueryPurchases();
        return;
    }
    // Null says that held subscriptions were not asked for; an empty list would say that they were
    // and none was found.
    HandleExecutePurchase(current, std::nullopt);
}

void BillingAndroid::PurchaseCore(const std::shared_ptr<PrePurchaseProduct>& prePurchaseProduct) {
    if (!prePurchaseProduct) throw ArgumentNullException("prePurchaseProduct");
    const PrePurchaseProduct& p = *prePurchaseProduct;
    // Without a product to replace, the proration mode is not looked at.
    if (!p.ProductIdToReplace()) {
        GoogleInAppBilling::Purchase(p.Id(), p.AccountId(), p.ProfileId(), p.BasePlanId(), p.OfferId());
        return;
    }
    using Call = void (*)(const GoogleInAppBilling::OptionalText&, const GoogleInAppBilling::OptionalText&,
                          const GoogleInAppBilling::OptionalText&, const GoogleInAppBilling::OptionalText&,
                          const GoogleInAppBilling::OptionalText&, const GoogleInAppBilling::OptionalText&);
    Call call = nullptr;
    // There is no default case: a mode outside the list leaves call null and is refused below,
    // before anything is sent to the store.
    switch (p.ProrationMode()) {
        case GoogleIabProrationMode::ImmediateWithTimeProration:
            call = &GoogleInAppBilling::PurchaseWithTimeProration;
            break;
        case GoogleIabProrationMode::ImmediateAndChargeProratedPrice:
            call = &GoogleInAppBilling::PurchaseWithChargeProratedPrice;
            break;
        case GoogleIabProrationMode::ImmediateWithoutProration:
            call = &GoogleInAppBilling::PurchaseWithoutProration;
            break;
        case GoogleIabProrationMode::ImmediateAndChargeFullPrice:
            call = &GoogleInAppBilling::PurchaseWithFullPrice;
            break;
        case GoogleIabProrationMode::Deferred:
            call = &GoogleInAppBilling::PurchaseWithDeferred;
            break;
    }
    if (!call)
        throw ArgumentOutOfRangeException(
            "ProrationMode",
            "Unsupported proration mode " + std::to_string(static_cast<int>(p.ProrationMode())) + ".");
    // The replaced product id comes fourth, ahead of base plan and offer. All six parameters have
    // the same type, so the compiler would not notice a wrong order.
    call(p.Id(), p.AccountId(), p.ProfileId(), p.ProductIdToReplace(), p.BasePlanId(), p.OfferId());
}

void BillingAndroid::HandlePurchaseSucceed(const GoogleInAppBilling::PurchasePtr& purchase) {
    GetLogger().Debug("PurchaseSucceededEvent");
    // A success event without a purchase is still passed on as a success, marked NoPurchases and
    // with a null product.
    if (!purchase) {
        HandleSuccessPurchase(nullptr, PurchaseSuccessTypes::NoPurchases);
        return;
    }
    // The JSON holds the purchase token: it never goes to a log.
    GetLogger().Debug("OriginalJson:{0}", purchase->OriginalJson() ? "<redacted>" : "");
    const std::shared_ptr<PurchasedProduct> purchasedProduct = ToPurchasedProduct(*purchase);
    // A pending purchase is reported as such and stops here; it must not enter the purchased
    // request step below, which leads on to paid goods being finished.
    if (purchase->IsPending()) {
        HandleSuccessPurchase(purchasedProduct, PurchaseSuccessTypes::Pending);
        return;
    }
    HandlePurchasedRequest(purchasedProduct);
}

void BillingAndroid::HandlePurchaseFailed(const GoogleIabResult& result) {
    GetLogger().Debug("purchase failed with error: {0}", result.ToString());
    // The result supplies only the message here, so the product id comes from the current purchase
    // context.
    const std::string id = CurrentProductId();
    if (result.IsBillingResponseResultUserCanceled()) {
        HandleFailurePurchase(PurchaseError::Cancelled(id, result.Message()));
    } else if (result.IsPurchaseCanceledByAppPausing()) {
        HandleFailurePurchase(PurchaseError::CanceledByAppPausing(id, result.Message()));
    } else {
        HandleFailurePurchase(PurchaseError::FailedOnPlatformPurchase(id, result.Message()));
    }
}

// Finishes by type: a non-subscription is consumed, which lets it be bought again, and a
// subscription is acknowledged. Where a store call is made, success or failure is reported by its
// event handler and not here.
void BillingAndroid::FinishPurchaseCore(const std::shared_ptr<PurchasedProduct>& purchasedProduct) {
    if (!purchasedProduct) throw ArgumentNullException("purchasedProduct");
    const PurchasedProduct& p = *purchasedProduct;
    if (!IsSubscription(p.Type())) {
        GoogleInAppBilling::Consume(p.Id(), p.PurchaseToken());
        return;
    }
    // No acknowledge call is made for this one, so no event would follow; success has to be
    // reported directly or the purchase would never complete.
    if (p.Acknowledged()) {
        GetLogger().Debug("Already acknowledged OrderID: {0} ProductID: {1}", p.OrderId(), p.Id());
        HandleSuccessPurchase(purchasedProduct, PurchaseSuccessTypes::Normal);
        return;
    }
    if (enableClientAcknowledge_) {
        GoogleInAppBilling::Acknowledge(p.Id(), p.PurchaseToken());
        return;
    }
    // With client acknowledgement switched off no store event follows either, so the purchase
    // completes here while the store has not been told anything.
    GetLogger().Debug("Disable acknowledge.");
    HandleSuccessPurchase(purchasedProduct, PurchaseSuccessTypes::Normal);
}

void BillingAndroid::HandleConsumeSucceeded(const GoogleIabPurchase& googlePurchase) {
    GetLogger().Debug("HandleConsumeSucceeded: {0}", googlePurchase.ProductId());
    // The product is rebuilt from the purchase in the event, so the result does not depend on the
    // current context.
    HandleSuccessPurchase(ToPurchasedProduct(googlePurchase), PurchaseSuccessTypes::Normal);
}

// Consume and acknowledge failures give the same error kind, which marks a purchase that went
// through but could not be finished.
void BillingAndroid::HandleConsumeFailed(const GoogleIabResult& result) {
    GetLogger().Debug("HandleConsumeFailed: {0}", result.ToString());
    HandleFailurePurchase(
        PurchaseError::FailedOnPlatformFinishPurchase(CurrentProductId(), result.Message()));
}

// Closes the subscription path that FinishPurchaseCore opened with Acknowledge.
void BillingAndroid::HandleAcknowledgeSucceeded(const GoogleIabPurchase& googlePurchase) {
    GetLogger().Debug("HandleAcknowledgeSucceeded: {0}", googlePurchase.ProductId());
    HandleSuccessPurchase(ToPurchasedProduct(googlePurchase), PurchaseSuccessTypes::Normal);
}

void BillingAndroid::HandleAcknowledgeFailed(const GoogleIabResult& result) {
    GetLogger().Debug("HandleAcknowledgeFailed: {0}", result.ToString());
    HandleFailurePurchase(
        PurchaseError::FailedOnPlatformFinishPurchase(CurrentProductId(), result.Message()));
}

// Answers from the details kept by the last purchases queries instead of asking the store again.
// Each entry serves one request: with A, B, A stored, a request for A takes the first and leaves
// B, A.
void BillingAndroid::ReQueryProductsCore(const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                                         CompleteReQueryCallback completeReQuery) {
    std::shared_ptr<Product> found;
    for (auto it = resumedProducts_.begin(); it != resumedProducts_.end(); ++it) {
        if (*it && purchasedProduct && (*it)->Id() == purchasedProduct->Id()) {
            found = *it;
            resumedProducts_.erase(it);
            // Erasing invalidates the iterator, so the loop must end here.
            break;
        }
    }
    // Called also when nothing matched, with a null product, so the callback has to cope with
    // that.
    if (completeReQuery) completeReQuery(found, purchasedProduct, PurchaseSuccessTypes::Normal);
}

// Sends no request to the store; it only drops the current purchased product.
void BillingAndroid::RefreshReceipt() { SetCurrentPurchasedProduct(nullptr); }

void BillingAndroid::OnAfterPlatformPurchase() {
    // Without a current purchase there is nothing paused to finish.
    if (!CurrentPurchaseContext()) return;
    const bool answer = GoogleInAppBilling::EnsureFinishPausedPurchase();
    GetLogger().Debug("EnsureFinishPausedPurchase:{0}", answer ? "True" : "False");
}

// ---- restore and resume ----

void BillingAndroid::Restore() { GoogleInAppBilling::QueryPurchases(std::string(ProductType::Subscription)); }

void BillingAndroid::FinishRestoredProducts(const PurchasedProductList&) {}

// Purchases from this event are taken as they are, while a restore answered by the purchases query
// keeps only those with product details.
void BillingAndroid::HandleRestoreSucceeded(const GoogleIabPurchaseList& purchases) {
    GetLogger().Debug("RestoreRequestSuccessful");
    PurchasedProductList products;
    for (const auto& purchase : purchases) products.push_back(ToPurchasedProduct(purchase));
    HandleSuccessRestore(products);
}

void BillingAndroid::HandleRestoreFailed(const GoogleIabResult& result) {
    GetLogger().Debug("RestoreRequestFailed: {0}", result.ToString());
    HandleFailureRestore(RestoreError::FailedOnPlatformRequest(result.Message()));
}

// Opens no resume context. The answer still counts as a resume as long as no restore or purchase
// is current.
void BillingAndroid::Resume() { GoogleInAppBilling::QueryPurchases(); }

void BillingAndroid::Resume(ResumeProductsCallback onGetResumeProducts) {
    Resume(std::move(onGetResumeProducts), nullptr);
}

// Keeps both callbacks in a resume context, and ResumeExecute is what that context is given to run
// over the products.
void BillingAndroid::Resume(ResumeProductsCallback onGetResumeProducts,
                            ResumeFailureCallback onFailureGetResumeProduct) {
    ExecuteResumeContext(std::move(onGetResumeProducts), std::move(onFailureGetResumeProduct),
                         [this](const PurchasedProductList& products) { ResumeExecute(products); });
}

// The list of processed products is not used, so products in it are resumed like the others.
void BillingAndroid::Resume(ResumeProductsCallback onGetResumeProducts,
                            ResumeFailureCallback onFailureGetResumeProducts, const ProcessedProductList&) {
    Resume(std::move(onGetResumeProducts), std::move(onFailureGetResumeProducts));
}

// The platform products delegate is ignored, and the processed list only selects the overload that
// ignores it in turn.
void BillingAndroid::Resume(ResumeProductsCallback onGetResumeProducts,
                            ResumeFailureCallback onFailureGetResumeProducts,
                            GetResumedPlatformProductsDelegate,
                            const ProcessedProductList& processedProducts) {
    Resume(std::move(onGetResumeProducts), std::move(onFailureGetResumeProducts), processedProducts);
}

void BillingAndroid::ResumeExecute(const PurchasedProductList& products) {
    for (const auto& product : products) {
        // A null entry is skipped, so the products after it still get their request.
        if (!product) continue;
        GetLogger().Debug("Resume purchased request OrderID:{0} ProductID:{1}", product->OrderId(),
                          product->Id());
        HandleResumedPurchasedRequest(product);
    }
}

// Picks the receiver of a purchases answer: a restore first, then the purchase that asked, then a
// resume. Call it once per answer, since taking the subscription road clears the note and a second
// call could choose differently.
BillingAndroid::PurchasesRoad BillingAndroid::TakePurchasesRoad() {
    if (CurrentRestoreContext()) return PurchasesRoad::Restore;
    const std::shared_ptr<PurchaseContext> asking = subscriptionQuery_.lock();
    // The note does not keep its purchase alive. If that purchase has ended the lock gives null,
    // and if another has begun the pointers differ; either way a late answer does not start the
    // wrong purchase.
    if (asking && asking == CurrentPurchaseContext()) {
        subscriptionQuery_.reset();
        return PurchasesRoad::Subscription;
    }
    // Having no purchase at all also means resume, which covers the Resume that opens no context.
    if (CurrentResumeContext() || !CurrentPurchaseContext()) return PurchasesRoad::Resume;
    // A purchase that asked for nothing is current: the answer is not for it.
    return PurchasesRoad::Nobody;
}

void BillingAndroid::HandleQueryPurchasesSucceeded(const GoogleIabPurchaseList& purchases,
                                                   const GoogleIabProductDetailList& productDetails) {
    GetLogger().Debug("HandleQueryPurchasesSucceeded");
    // Settled before the loop because the road also decides whether pending purchases are kept.
    const PurchasesRoad road = TakePurchasesRoad();
    if (road == PurchasesRoad::Nobody) {
        GetLogger().Warn("A purchases answer that no request waits for was dropped.");
        return;
    }
    // With A pending, B paid and C lacking a detail, a resume keeps only B, while a restore or a
    // subscription check keeps A and B.
    PurchasedProductList products;
    for (const auto& purchase : purchases) {
        // A resume hands its purchases on to verification; a pending one is not paid yet
        // and waits in the store for a later resume.
        if (road == PurchasesRoad::Resume && purchase.IsPending()) {
            GetLogger().Debug("Pending purchase left for a later resume: {0}", purchase.ProductId());
            continue;
        }
        // Points into productDetails, which outlives the loop; the first detail with the same
        // product id wins.
        const GoogleIabProductDetail* detail = nullptr;
        for (const auto& candidate : productDetails) {
            if (candidate.ProductId() == purchase.ProductId()) {
                detail = &candidate;
                break;
            }
        }
        if (!detail) {
            // Left out, so that one purchase the store describes badly blocks no other.
            GetLogger().Warn("{0} ProductID:{1}", MissingDetailMessage, purchase.ProductId());
            continue;
        }
        products.push_back(ToPurchasedProduct(purchase));
        // Kept for ReQueryProductsCore, one entry per purchase kept, so two purchases of one
        // product can each find theirs.
        resumedProducts_.push_back(ToProduct(*detail));
    }

    switch (road) {
        case PurchasesRoad::Restore:
            HandleSuccessRestore(products);
            break;
        case PurchasesRoad::Subscription: {
            ProductIdList ids;
            for (const auto& product : products) ids.push_back(product->Id().value_or(""));
            // The current context is the one that asked, as TakePurchasesRoad has just compared
            // them. The ids may be an empty list, meaning that no subscription is held.
            HandleExecutePurchase(CurrentPurchaseContext(), ids);
            break;
        }
        // Only Resume gets here, since Nobody has already returned.
        default:
            HandleSuccessResume(products, nullptr);
            break;
    }
}

void BillingAndroid::HandleQueryPurchasesFailed(const GoogleIabResult& result) {
    GetLogger().Debug("HandleQueryPurchasesFailed: {0}", result.ToString());
    // Uses the same routing as a success, so the failure goes to the requester that was waiting
    // and clears its note.
    switch (TakePurchasesRoad()) {
        case PurchasesRoad::Restore:
            HandleFailureRestore(RestoreError::FailedOnPlatformRequest(result.Message()));
            break;
        case PurchasesRoad::Subscription:
            // The purchase itself was never started, but its caller waits for a purchase result,
            // so the failed query ends it as a failed or cancelled purchase.
            HandlePurchaseFailed(result);
            break;
        case PurchasesRoad::Resume:
            HandleFailureResume(ResumeError::FailedOnPlatformRequest(result.Message()));
            break;
        case PurchasesRoad::Nobody:
            GetLogger().Warn("A purchases failure that no request waits for was dropped.");
            break;
    }
}

}  // namespace Pallex::Billing
