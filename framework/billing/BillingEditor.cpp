/*
 * Answers each billing step locally, by calling the same Handle methods that carry a real store's
 * answers into the core. The open_ flag is fixed at construction and checked first by the query,
 * purchase, finish, re-query and restore steps, which fail with NoStoreMessage when it is false.
 * Behind that check, two process-wide stubs can turn a query or one kind of purchase step into a
 * failure. Purchase steps answer before they return; a restore or a non-empty query is answered
 * from a posted task, and only if the context that asked is still current.
 */
#include "framework/billing/BillingEditor.h"

#include "framework/billing/ProductType.h"
#include "framework/core/BuildFlavor.h"
#include "framework/core/Logger.h"
#include "host/engine/Application.h"

namespace Pallex::Billing {

namespace {

// Holds one value for the whole process, built on first use, so a stub set before a BillingEditor
// exists still applies and outlives each instance.
std::optional<QueryError>& QueryStub() {
    static std::optional<QueryError> stub;
    return stub;
}

std::optional<PurchaseError>& PurchaseStub() {
    static std::optional<PurchaseError> stub;
    return stub;
}

// Takes a pointer to one of PurchaseError's kind tests, so each step asks only about its own kind.
// With no stub set, the && stops before the dereference and the result is false. A stub that
// answers true to IsFailedOnReQuery alone leaves PurchaseCore and FinishPurchaseCore untouched and
// fails ReQueryProductsCore.
bool Injected(bool (PurchaseError::*kind)() const noexcept) {
    const std::optional<PurchaseError>& stub = PurchaseStub();
    return stub && ((*stub).*kind)();
}

// The plain amount "10500", its formatted form with the yen sign and the JPY currency describe one
// price, so they have to change together.
std::shared_ptr<Product> InventedProduct(const std::optional<std::string>& id, std::string title) {
    return std::make_shared<Product>(id, std::string(ProductType::Inapp), std::move(title),
                                     "DescriptionDescriptionDescriptionDescriptionDescription", "10500",
                                     "\u00A510,500", Currency::Resolve("JPY"));
}

}  // namespace

BillingEditor::BillingEditor(PrePurchaseRequestDelegate defaultPrePurchaseRequest,
                             PurchasedRequestDelegate defaultPurchasedRequest,
                             SuccessPurchaseDelegate defaultSuccessPurchase,
                             FailurePurchaseDelegate defaultFailurePurchase,
                             RefreshReceiptDelegate defaultRefreshReceipt)
    : AbstractBilling(Logger::Get<BillingEditor>(), std::move(defaultPrePurchaseRequest),
                      std::move(defaultPurchasedRequest), std::move(defaultSuccessPurchase),
                      std::move(defaultFailurePurchase), std::move(defaultRefreshReceipt)),
      open_(IsDevelopmentSetup()) {
    if (open_) {
        GetLogger().Warn("No store is used: the development store completes every purchase without payment.");
    } else {
        GetLogger().Warn("No store is available on this platform; purchases are closed.");
    }
}

// Called here and not left to the base destructor, because virtual calls made while this
// destructor runs still reach this class's overrides.
BillingEditor::~BillingEditor() { DisposeOnDestruction(); }

bool BillingEditor::IsDevelopmentSetup() { return host::Application::IsEditor() || IsDebugBuild(); }

const std::optional<QueryError>& BillingEditor::StubQueryError() { return QueryStub(); }
void BillingEditor::SetStubQueryError(std::optional<QueryError> error) { QueryStub() = std::move(error); }
const std::optional<PurchaseError>& BillingEditor::StubPurchaseError() { return PurchaseStub(); }
void BillingEditor::SetStubPurchaseError(std::optional<PurchaseError> error) {
    PurchaseStub() = std::move(error);
}

void BillingEditor::Dispose() {
    if (Disposed()) return;
    SetDisposed(true);
}

BillingSupport BillingEditor::IsBillingSupported() {
    if (!open_) return {false, NoStoreMessage};
    // A true result from Injected means a stub is set, which is what allows the dereference below.
    // A stub without a message yields an empty one.
    if (Injected(&PurchaseError::IsBillingNotSupported))
        return {false, PurchaseStub()->Message().value_or("")};
    return {true, ""};
}

void BillingEditor::PrePurchaseCore() { HandleExecutePurchase(CurrentPurchaseContext(), std::nullopt); }

void BillingEditor::QueryProductsCore(const ProductIdList& productIds) { QueryProductsCore(productIds, {}); }

void BillingEditor::QueryProductsCore(const ProductIdList& productIds, const ProductIdList& subsIds) {
    if (!open_) {
        HandleFailureQuery(QueryError::FailedOnPlatformRequest(NoStoreMessage));
        return;
    }
    // Use does not clear the stub: later queries fail too until SetStubQueryError is given
    // nullopt.
    if (QueryStub()) {
        HandleFailureQuery(*QueryStub());
        return;
    }
    // Products keep the order of the request, productIds before subsIds, and duplicates are not
    // merged. Asking for {"a"} and {"b"} gives the titles "Title:a" and "Title:b"; an id present
    // in both lists comes back twice.
    ProductList products;
    for (const auto& id : productIds) products.push_back(InventedProduct(id, "Title:" + id));
    for (const auto& id : subsIds) products.push_back(InventedProduct(id, "Title:" + id));
    // An empty request succeeds within this call, so the asker can get its answer before
    // QueryProductsCore returns.
    if (products.empty()) {
        HandleSuccessQuery({});
        return;
    }
    // Answered later, as a store does, to the query that asked.
    std::weak_ptr<QueryContext> asking = CurrentQueryContext();
    // The query may end or be replaced before the task runs. The weak pointer does not keep a
    // finished context alive, and the comparison drops the answer if another query has become
    // current, so the second query never receives products invented for the first.
    PostWhileAlive([this, asking, products = std::move(products)] {
        const std::shared_ptr<QueryContext> query = asking.lock();
        if (query && CurrentQueryContext() == query) HandleSuccessQuery(products);
    });
}

void BillingEditor::PurchaseCore(const std::shared_ptr<PrePurchaseProduct>& prePurchaseProduct) {
    if (!open_) {
        HandleFailurePurchase(PurchaseError::BillingNotSupported(prePurchaseProduct->Id(), NoStoreMessage));
        return;
    }
    if (Injected(&PurchaseError::IsFailedOnPlatformPurchase)) {
        HandleFailurePurchase(*PurchaseStub());
        return;
    }
    // Moves on to the purchased request inside this call, so the purchase may already have
    // advanced when PurchaseCore returns.
    HandlePurchasedRequest(std::make_shared<PurchasedProduct>(prePurchaseProduct->Id(), true));
}

void BillingEditor::FinishPurchaseCore(const std::shared_ptr<PurchasedProduct>& purchasedProduct) {
    if (!open_) {
        HandleFailurePurchase(PurchaseError::BillingNotSupported(purchasedProduct->Id(), NoStoreMessage));
        return;
    }
    if (Injected(&PurchaseError::IsFailedOnPlatformFinishPurchase)) {
        HandleFailurePurchase(*PurchaseStub());
        return;
    }
    HandleSuccessPurchase(purchasedProduct, PurchaseSuccessTypes::Normal);
}

// Exactly one road is taken: on failure completeReQuery is not called and the error goes to
// HandleFailurePurchase instead.
void BillingEditor::ReQueryProductsCore(const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                                        CompleteReQueryCallback completeReQuery) {
    if (!open_) {
        HandleFailurePurchase(PurchaseError::BillingNotSupported(purchasedProduct->Id(), NoStoreMessage));
        return;
    }
    if (Injected(&PurchaseError::IsFailedOnReQuery)) {
        HandleFailurePurchase(*PurchaseStub());
        return;
    }
    completeReQuery(InventedProduct(purchasedProduct->Id(), "TitleTitleTitleTitleTitle"), purchasedProduct,
                    PurchaseSuccessTypes::Normal);
}

void BillingEditor::RefreshReceipt() {
    // There is no receipt to refresh: the purchase is submitted again as it is.
    const std::shared_ptr<PurchasedProduct> purchase = CurrentPurchasedProduct();
    // The local pointer keeps the purchase alive while the slot is emptied, and the slot must be
    // empty before the request is handed in again. With no current purchase nothing is submitted.
    SetCurrentPurchasedProduct(nullptr);
    if (purchase) HandlePurchasedRequest(purchase);
}

void BillingEditor::OnAfterPlatformPurchase() {}

void BillingEditor::Restore() {
    if (!open_) {
        HandleFailureRestore(RestoreError::FailedOnPlatformRequest(NoStoreMessage));
        return;
    }
    // The ids are fixed and independent of any earlier query or purchase. As with queries, the
    // posted answer is dropped unless the restore that asked is still the current one.
    PurchasedProductList restored;
    for (const char* id : {"0", "1", "2"}) restored.push_back(std::make_shared<PurchasedProduct>(id, true));
    std::weak_ptr<RestoreContext> asking = CurrentRestoreContext();
    PostWhileAlive([this, asking, restored = std::move(restored)] {
        const std::shared_ptr<RestoreContext> restore = asking.lock();
        if (restore && CurrentRestoreContext() == restore) HandleSuccessRestore(restored);
    });
}

void BillingEditor::FinishRestoredProducts(const PurchasedProductList&) {}

void BillingEditor::Resume() {
    // Nothing is ever left unfinished here.
    HandleSuccessResume({}, nullptr);
}

void BillingEditor::Resume(ResumeProductsCallback onGetResumeProducts) {
    Resume(std::move(onGetResumeProducts), nullptr);
}

// The failure callback is unnamed because this road cannot fail. The game's callback runs before
// this method returns, and it receives a usable executor even though the list is empty, so it can
// call it without a special case.
void BillingEditor::Resume(ResumeProductsCallback onGetResumeProducts, ResumeFailureCallback) {
    GetLogger().Debug("Resume success.");
    if (!onGetResumeProducts) return;
    onGetResumeProducts(
        {}, OneShot<const PurchasedProductList&>(
                "ResumeExecute", [this](const PurchasedProductList& products) { ResumeExecute(products); }));
}

// Processed products are ignored, here and in the overload below, since the resumed list is empty
// anyway and there is nothing to filter out.
void BillingEditor::Resume(ResumeProductsCallback onGetResumeProducts,
                           ResumeFailureCallback onFailureGetResumeProducts, const ProcessedProductList&) {
    Resume(std::move(onGetResumeProducts), std::move(onFailureGetResumeProducts));
}

void BillingEditor::Resume(ResumeProductsCallback onGetResumeProducts,
                           ResumeFailureCallback onFailureGetResumeProducts,
                           GetResumedPlatformProductsDelegate, const ProcessedProductList&) {
    Resume(std::move(onGetResumeProducts), std::move(onFailureGetResumeProducts));
}

// Null entries are skipped, and the others are submitted one after another in list order.
void BillingEditor::ResumeExecute(const PurchasedProductList& products) {
    for (const auto& product : products) {
        if (!product) continue;
        GetLogger().Debug("Resume purchased request OrderID:{0} ProductID:{1}", product->OrderId(),
                          product->Id());
        HandlePurchasedRequest(product);
    }
}

}  // namespace Pallex::Billing
