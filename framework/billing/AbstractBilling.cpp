/*
 * Runs billing requests (query, purchase, restore, resume) and routes each outcome to a delegate,
 * while the platform steps are left to a back-end built on it. Execute stores a context as the
 * current one of its kind; the success and failure handlers take it out again before they call its
 * delegate. A delegate that answers later gets continuations built on a shared Step, which lets
 * one call through and notices when none comes. A purchase passes through HandleExecutePurchase,
 * HandlePurchasedRequest and HandleSuccessPurchase, with default delegates behind those of the
 * context.
 */
#include "framework/billing/AbstractBilling.h"

#include <exception>

#include "framework/billing/Config.h"
#include "framework/core/Exceptions.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/TextArg.h"

namespace Pallex::Billing {

namespace {

// Gives errors and logs an id to show even for a null record or one without an id, so callers need
// no check of their own.
std::string IdOf(const std::shared_ptr<PurchasedProduct>& purchasedProduct) {
    if (purchasedProduct && purchasedProduct->Id()) return *purchasedProduct->Id();
    return AbstractBilling::UnknownProductId;
}

std::optional<std::string> ProductIdOf(const std::shared_ptr<PurchaseContext>& context) {
    if (context && context->Product()) return context->Product()->Id();
    return std::nullopt;
}

std::string DroppedMessage(const std::string& step) {
    return step + " continuation was dropped without being called.";
}

// An empty key counts as missing; otherwise two records with empty tokens would pass for the same
// purchase.
bool Given(const std::optional<std::string>& key) { return key && !key->empty(); }

bool NamesAPurchase(const PurchasedProduct& record) {
    return Given(record.PurchaseToken()) || Given(record.OrderId());
}

// Two records of one purchase: by token, else by order id; records that name no purchase
// (the development store's) by product.
bool SamePurchase(const PurchasedProduct& a, const PurchasedProduct& b) {
    // The first key that both records have decides alone, so equal order ids do not help when the
    // tokens differ. A record with only a token and one with only an order id do not match: they
    // share no key, and both name a purchase, which rules out the comparison by product.
    if (Given(a.PurchaseToken()) && Given(b.PurchaseToken())) return *a.PurchaseToken() == *b.PurchaseToken();
    if (Given(a.OrderId()) && Given(b.OrderId())) return *a.OrderId() == *b.OrderId();
    return !NamesAPurchase(a) && !NamesAPurchase(b) && a.Id() == b.Id();
}

// A step of a purchase that is not the current one: nothing it could end is waiting on it.
bool Unbound(AbstractBilling&) { return true; }

}  // namespace

// One request handed to a delegate, owned jointly by its continuations, for example start and
// fail. The first accepted call claims it and turns later ones into warnings; if the last
// continuation goes away with the step unclaimed, the request is reported as dropped. It reaches
// the back-end through a weak anchor, so a continuation kept for long does not keep the back-end
// alive. `current_` tells whether the request still matters, and `dropped_`, which may be null,
// ends what was waiting for it.
class AbstractBilling::Step {
public:
    Step(std::weak_ptr<Anchor> anchor, std::string name, std::function<bool(AbstractBilling&)> current,
         std::function<void(AbstractBilling&)> dropped)
        : anchor_(std::move(anchor)),
          name_(std::move(name)),
          current_(std::move(current)),
          dropped_(std::move(dropped)) {}
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    // Runs when the last continuation is let go. The follow-up is posted and not run here, because
    // that can happen deep inside a delegate, with the code that made the request still on the
    // stack. The lambda copies the members, as the step itself is gone by the time it runs.
    ~Step() {
        if (claimed_) return;
        if (anchor_.expired()) return;
        try {
            MainThreadDispatcher::Post(
                [anchor = anchor_, name = name_, current = current_, dropped = dropped_] {
                    // Looked up again, since the back-end can go away between the post and this
                    // call.
                    const std::shared_ptr<Anchor> alive = anchor.lock();
                    if (!alive) return;
                    AbstractBilling& billing = *alive->billing;
                    // A context that has ended since was answered on another road.
                    if (!current(billing)) return;
                    billing.GetLogger().Warn(DroppedMessage(name));
                    if (dropped) dropped(billing);
                });
        } catch (...) {
            // Nothing can be posted while the application shuts down; nothing is left to end.
        }
    }

    // The back-end when this call may go on; null, after a Warn, when a continuation of
    // the step was called already or its context has ended.
    AbstractBilling* Claim() {
        // With the back-end gone the call does nothing and stays silent, as its logger can no
        // longer be reached.
        const std::shared_ptr<Anchor> alive = anchor_.lock();
        if (!alive) return nullptr;
        AbstractBilling& billing = *alive->billing;
        if (claimed_ || !current_(billing)) {
            billing.IgnoredContinuation(name_);
            return nullptr;
        }
        // Set before the caller runs the body, so a continuation called again from within that
        // body is refused.
        claimed_ = true;
        return &billing;
    }

private:
    std::weak_ptr<Anchor> anchor_;
    std::string name_;
    std::function<bool(AbstractBilling&)> current_;
    std::function<void(AbstractBilling&)> dropped_;
    bool claimed_ = false;
};

// The defaults serve contexts that bring no delegate of their own, and purchases other than the
// current one. Each may be empty and is tested before use. The anchor holds a plain pointer back
// to this object; steps and posted actions refer to the anchor weakly and so learn when the object
// is gone.
AbstractBilling::AbstractBilling(ILogger& logger, PrePurchaseRequestDelegate defaultPrePurchaseRequest,
                                 PurchasedRequestDelegate defaultPurchasedRequest,
                                 SuccessPurchaseDelegate defaultSuccessPurchase,
                                 FailurePurchaseDelegate defaultFailurePurchase,
                                 RefreshReceiptDelegate defaultRefreshReceipt)
    : logger_(logger),
      defaultPrePurchaseRequest_(std::move(defaultPrePurchaseRequest)),
      defaultPurchasedRequest_(std::move(defaultPurchasedRequest)),
      defaultSuccessPurchase_(std::move(defaultSuccessPurchase)),
      defaultFailurePurchase_(std::move(defaultFailurePurchase)),
      defaultRefreshReceipt_(std::move(defaultRefreshReceipt)),
      anchor_(std::make_shared<Anchor>(Anchor{this})) {}

AbstractBilling::~AbstractBilling() = default;

// The defaulted destructor does not call Dispose, so this has to be called while the object is
// still whole. The anchor goes first: steps released during Dispose then find it expired and post
// nothing. An exception from Dispose is logged, and one from the logging is swallowed, because an
// exception that leaves a noexcept function ends the program.
void AbstractBilling::DisposeOnDestruction() noexcept {
    // Continuations still held elsewhere turn inert from here on.
    anchor_.reset();
    if (disposed_) return;
    try {
        Dispose();
    } catch (...) {
        try {
            logger_.Error(TextArg(std::current_exception()), std::span<const TextArg>());
        } catch (...) {
        }
    }
}

// Runs a resume in a ResumeContext made for it. On success the products go straight to `execute`,
// or, if a callback is given, to that callback, which then decides when `execute` runs and with
// which list through the one-shot it receives. Without a failure callback a failure leaves only
// the log line.
void AbstractBilling::ExecuteResumeContext(ResumeProductsCallback onGetResumeProducts,
                                           ResumeFailureCallback onFailureGetResumeProducts,
                                           std::function<void(const PurchasedProductList&)> execute) {
    ILogger& logger = GetLogger();
    auto success = OneShot<const PurchasedProductList&>(
        "ResumeSuccess", [this, &logger, onGetResumeProducts, execute](const PurchasedProductList& products) {
            logger.Debug("Resume success.");
            if (!onGetResumeProducts) {
                execute(products);
                return;
            }
            onGetResumeProducts(products, OneShot<const PurchasedProductList&>("ResumeExecute", execute));
        });
    auto failure = OneShot<const ResumeError&>(
        "ResumeFailure", [&logger, onFailureGetResumeProducts](const ResumeError& error) {
            logger.Debug("Resume failed.");
            if (onFailureGetResumeProducts) onFailureGetResumeProducts(error);
        });
    ResumeContext(std::move(success), std::move(failure)).Execute();
}

// Lets an action use this back-end without a check of its own, because the action is skipped once
// the anchor is gone. The weak reference is taken now, while the object exists, and tested when
// the posted call runs.
void AbstractBilling::PostWhileAlive(std::function<void()> action) {
    std::weak_ptr<Anchor> anchor = anchor_;
    MainThreadDispatcher::Post([anchor, action = std::move(action)] {
        if (anchor.lock()) action();
    });
}

void AbstractBilling::IgnoredContinuation(const std::string& name) {
    logger_.Warn("{0} continuation ignored: it was called already or its request has ended.", name);
}

std::shared_ptr<AbstractBilling::Step> AbstractBilling::MakeStep(
    std::string name, std::function<bool(AbstractBilling&)> current,
    std::function<void(AbstractBilling&)> dropped) {
    return std::make_shared<Step>(anchor_, std::move(name), std::move(current), std::move(dropped));
}

// Joins a step to what happens once it is claimed. `type_identity_t` keeps the body out of type
// deduction, so the caller names the argument types and can pass a plain lambda. Several
// continuations may share one step, and the first accepted call uses it up for all of them.
template <class... A>
std::function<void(A...)> AbstractBilling::Continuation(
    std::shared_ptr<Step> step, std::type_identity_t<std::function<void(AbstractBilling&, A...)>> body) {
    return [step = std::move(step), body = std::move(body)](A... args) {
        if (AbstractBilling* billing = step->Claim()) body(*billing, std::forward<A>(args)...);
    };
}

std::function<bool(AbstractBilling&)> AbstractBilling::PurchaseIsCurrent() const {
    // Bound to the purchase current now; a step made with none current is bound to no
    // context and stays valid (a resumed purchase's outcome goes to whatever is current).
    if (!currentPurchase_) return [](AbstractBilling&) { return true; };
    std::weak_ptr<PurchaseContext> bound = currentPurchase_;
    // The null test is needed: once the context is freed, lock gives null, which would otherwise
    // equal a currentPurchase_ that is null as well.
    return [bound](AbstractBilling& billing) {
        const std::shared_ptr<PurchaseContext> context = bound.lock();
        return context && billing.currentPurchase_ == context;
    };
}

// A record counts only for the purchase it was stored with. Comparing the weak owner with the
// current purchase makes a record left from an earlier one invisible without anybody having to
// clear it.
std::shared_ptr<PurchasedProduct> AbstractBilling::CurrentPurchaseRecord() const {
    if (!currentPurchase_ || recordOwner_.lock() != currentPurchase_) return nullptr;
    return currentRecord_;
}

// A known record settles the question, even with `byProduct` set; the product id stands in only
// while none is known. With product A current and nothing recorded, a record of A counts. Once
// token t1 is recorded, another purchase of A with token t2 does not.
bool AbstractBilling::IsOfCurrentPurchase(const PurchasedProduct& record, bool byProduct) const {
    if (!currentPurchase_) return false;
    if (const std::shared_ptr<PurchasedProduct> known = CurrentPurchaseRecord())
        return SamePurchase(*known, record);
    return byProduct && currentPurchase_->Product() && record.Id() == currentPurchase_->Product()->Id();
}

std::function<void(AbstractBilling&)> AbstractBilling::WhenBound(
    std::function<void(AbstractBilling&)> dropped) const {
    // With no purchase current there is nothing a dropped step could keep waiting.
    return currentPurchase_ ? std::move(dropped) : nullptr;
}

// Admission.

bool AbstractBilling::CanExecute(const std::shared_ptr<QueryContext>&) { return !currentQuery_; }
// There is one place per kind, so a second purchase is refused while one is current. Queries and
// purchases do not block each other.
bool AbstractBilling::CanExecute(const std::shared_ptr<PurchaseContext>&) { return !currentPurchase_; }
// Restore and resume shut each other out as well as themselves, so this test and the one for
// resume have to stay alike.
bool AbstractBilling::CanExecute(const std::shared_ptr<RestoreContext>&) {
    return !currentRestore_ && !currentResume_;
}
bool AbstractBilling::CanExecute(const std::shared_ptr<ResumeContext>&) {
    return !currentResume_ && !currentRestore_;
}

// Execution.

void AbstractBilling::Execute(const std::shared_ptr<QueryContext>& context) {
    if (!context) return;
    logger_.Debug("Execute Query: {0}", context->Id());
    // Stored before the delegates are checked, since HandleFailureQuery reports to whatever
    // context is current and would otherwise not find this one.
    currentQuery_ = context;
    if (!context->QueryRequest() && !context->QueryItemsRequest()) {
        HandleFailureQuery(
            QueryError::InvalidOperation("QueryRequestDelegate and QueryItemsRequestDelegate was not set."));
        return;
    }

    std::weak_ptr<QueryContext> bound = context;
    auto step = MakeStep(
        "QueryRequest",
        [bound](AbstractBilling& billing) {
            // The context is held weakly, so a delegate that keeps its continuations does not
            // prolong the context's life. If it has been freed or replaced, a late answer is
            // ignored.
            const std::shared_ptr<QueryContext> query = bound.lock();
            return query && billing.currentQuery_ == query;
        },
        [](AbstractBilling& billing) {
            billing.HandleFailureQuery(QueryError::InvalidOperation(DroppedMessage("QueryRequest")));
        });
    auto failQuery = Continuation<const QueryError&>(
        step, [](AbstractBilling& billing, const QueryError& error) { billing.HandleFailureQuery(error); });

    // The request with one id list wins when both delegates are set; the one with separate
    // subscription ids is used only in its absence.
    if (context->QueryRequest()) {
        logger_.Debug("Start QueryRequest: {0}", context->Id());
        auto startQuery = Continuation<const ProductIdList&>(
            step, [](AbstractBilling& billing, const ProductIdList& ids) { billing.QueryProductsCore(ids); });
        // Gives up the local share, which leaves the two continuations as the step's only owners:
        // it ends with the last of them, even if that happens while the delegate is still running.
        step.reset();
        context->QueryRequest()(std::move(startQuery), std::move(failQuery));
        return;
    }
    logger_.Debug("Start QueryItemRequest: {0}", context->Id());
    auto startQuery = Continuation<const ProductIdList&, const ProductIdList&>(
        step, [](AbstractBilling& billing, const ProductIdList& ids, const ProductIdList& subsIds) {
            billing.QueryProductsCore(ids, subsIds);
        });
    step.reset();
    context->QueryItemsRequest()(std::move(startQuery), std::move(failQuery));
}

// A null context or product throws here, where the other three kinds return quietly on a null
// context. Both checks come before anything is stored, so a refused call leaves the current
// purchase as it was.
void AbstractBilling::Execute(const std::shared_ptr<PurchaseContext>& context) {
    if (!context) throw ArgumentNullException("context", "Expected context was not null");
    if (!context->Product()) throw ArgumentException("Expected product was not null", "product");
    logger_.Debug("Execute Purchase: {0}, {1}", context->Id(), context->Product()->Id());
    // Made current before the support check, so that on an unsupported store the failure reaches
    // this purchase's own delegate.
    currentPurchase_ = context;

    const BillingSupport support = IsBillingSupported();
    if (support.first) {
        PrePurchaseCore();
        return;
    }
    HandleFailurePurchase(PurchaseError::BillingNotSupported(context->Product()->Id(), support.second));
}

void AbstractBilling::Execute(const std::shared_ptr<RestoreContext>& context) {
    if (!context) return;
    logger_.Debug("Execute Restore: {0}", context->Id());
    currentRestore_ = context;
    Restore();
}

void AbstractBilling::Execute(const std::shared_ptr<ResumeContext>& context) {
    if (!context) return;
    logger_.Debug("Execute Resume: {0}", context->Id());
    currentResume_ = context;
    Resume();
}

// Purchase steps.

void AbstractBilling::HandleExecutePurchase(const std::shared_ptr<PurchaseContext>& context,
                                            const std::optional<ProductIdList>& subscribedProductIds) {
    // Asks a delegate whether, and with what, the purchase may go on. The local pointer keeps the
    // context alive even if the delegate ends the purchase during the call. The `context` argument
    // supplies only the logged id; the purchase worked on is the current one.
    const std::shared_ptr<PurchaseContext> current = currentPurchase_;
    if (!current || !current->Product()) {
        logger_.Warn("HandleExecutePurchase without a current purchase; ignored.");
        return;
    }
    const int contextId = context ? context->Id() : current->Id();
    const std::shared_ptr<Product>& product = current->Product();
    auto prePurchaseProduct = std::make_shared<PrePurchaseProduct>();
    prePurchaseProduct->SetId(product->Id());
    prePurchaseProduct->SetType(product->Type());
    prePurchaseProduct->SetBasePlanId(product->BasePlanId());
    prePurchaseProduct->SetOfferId(product->OfferId());
    if (subscribedProductIds) prePurchaseProduct->SetSubscribedProductIds(*subscribedProductIds);

    PrePurchaseRequestDelegate request;
    // The context's own delegate goes before the default one. With neither, the purchase fails
    // here and never gets as far as PurchaseCore.
    if (current->PrePurchaseRequest()) {
        logger_.Debug("Start Custom PrePurchase: {0}, {1}", contextId, product->Id());
        request = current->PrePurchaseRequest();
    } else if (defaultPrePurchaseRequest_) {
        logger_.Debug("Start Default PrePurchase: {0}, {1}", contextId, product->Id());
        request = defaultPrePurchaseRequest_;
    } else {
        HandleFailurePurchase(
            PurchaseError::InvalidOperation(product->Id(), "PrePurchaseRequestDelegate was not set."));
        return;
    }

    // Copied, because the drop handler can run long after this function has returned and the
    // context is gone.
    const std::optional<std::string> productId = product->Id();
    auto step =
        MakeStep("PrePurchaseRequest", PurchaseIsCurrent(), WhenBound([productId](AbstractBilling& billing) {
                     billing.HandleFailurePurchase(
                         PurchaseError::InvalidOperation(productId, DroppedMessage("PrePurchaseRequest")));
                 }));
    // What goes on to PurchaseCore is the record the delegate hands back, which need not be the
    // one built above.
    auto startPurchase = Continuation<const std::shared_ptr<PrePurchaseProduct>&>(
        step, [](AbstractBilling& billing, const std::shared_ptr<PrePurchaseProduct>& toPurchase) {
            billing.PurchaseCore(toPurchase);
        });
    auto failurePrePurchase = Continuation<const PurchaseError&>(
        step,
        [](AbstractBilling& billing, const PurchaseError& error) { billing.HandleFailurePurchase(error); });
    step.reset();
    request(prePurchaseProduct, std::move(startPurchase), std::move(failurePrePurchase));
}

// Takes a purchase that has gone through and decides whether it is the current one's. The first
// record that matches by product id is remembered, and from then on token or order id decides, so
// a second purchase of the same product is told apart. A null record is taken for the current
// purchase's if there is one.
void AbstractBilling::HandlePurchasedRequest(const std::shared_ptr<PurchasedProduct>& purchasedProduct) {
    bool ofCurrent = static_cast<bool>(currentPurchase_);
    if (purchasedProduct && currentPurchase_) {
        ofCurrent = IsOfCurrentPurchase(*purchasedProduct, true);
        if (ofCurrent && !CurrentPurchaseRecord()) {
            recordOwner_ = currentPurchase_;
            currentRecord_ = purchasedProduct;
        }
    }
    PurchasedRequest(purchasedProduct, ofCurrent);
}

// A resumed purchase is compared only with the record already known for the current purchase. With
// none known it counts as another purchase, even of the same product, so an old purchase of
// product A cannot end a new one of A that is still under way.
void AbstractBilling::HandleResumedPurchasedRequest(
    const std::shared_ptr<PurchasedProduct>& purchasedProduct) {
    PurchasedRequest(purchasedProduct, purchasedProduct && IsOfCurrentPurchase(*purchasedProduct, false));
}

void AbstractBilling::PurchasedRequest(const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                                       bool ofCurrent) {
    // Asks the delegate to check the purchase: its go-ahead leads to FinishPurchaseCore, its
    // failure to RefreshCheck. `ofCurrent` decides both whose delegates are asked and who hears of
    // a failure.
    const std::string purchaseId = IdOf(purchasedProduct);
    logger_.Debug("Handle PurchasedRequest Query: {0}", purchaseId);

    PurchasedRequestDelegate request;
    RefreshReceiptDelegate refresh;
    const std::shared_ptr<PurchaseContext> current = ofCurrent ? currentPurchase_ : nullptr;
    // Request and refresh come as a pair from one source. A context with its own request but no
    // refresh does not fall back on the default refresh, so an outdated receipt then fails at
    // once.
    if (current && current->PurchasedRequest()) {
        logger_.Debug("Current Context: {0}", current->Id());
        request = current->PurchasedRequest();
        refresh = current->RefreshReceipt();
    } else if (defaultPurchasedRequest_) {
        logger_.Debug("Default Context: {0}", current ? current->Id() : 0);
        request = defaultPurchasedRequest_;
        refresh = defaultRefreshReceipt_;
    } else {
        // Never finished unverified: the purchase stays in the store for a later resume.
        FailPurchase(PurchaseError::InvalidOperation(purchaseId, "PurchasedRequestDelegate was not set."),
                     ofCurrent);
        return;
    }

    // Dropping a step of the current purchase ends that purchase. For any other purchase a drop
    // only logs a warning, as ending the current one for it would answer the wrong request.
    auto step = ofCurrent ? MakeStep("PurchasedRequest", PurchaseIsCurrent(),
                                     WhenBound([purchaseId](AbstractBilling& billing) {
                                         billing.HandleFailurePurchase(PurchaseError::InvalidOperation(
                                             purchaseId, DroppedMessage("PurchasedRequest")));
                                     }))
                          : MakeStep("PurchasedRequest", Unbound, nullptr);
    auto finishPurchase = Continuation<const std::shared_ptr<PurchasedProduct>&>(
        step, [](AbstractBilling& billing, const std::shared_ptr<PurchasedProduct>& toFinish) {
            billing.FinishPurchaseCore(toFinish);
        });
    // The record and the refresh delegate are captured now, so a late failure is still judged with
    // the delegates chosen at the start.
    auto failure = Continuation<const PurchaseError&>(
        step, [purchasedProduct, refresh, ofCurrent](AbstractBilling& billing, const PurchaseError& error) {
            billing.RefreshCheck(purchasedProduct, refresh, error, ofCurrent);
        });
    step.reset();
    request(purchasedProduct, std::move(finishPurchase), std::move(failure));
}

void AbstractBilling::RefreshCheck(const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                                   const RefreshReceiptDelegate& refreshReceipt, const PurchaseError& error,
                                   bool ofCurrent) {
    // An outdated receipt gets another try only if the error came from the purchased request,
    // there is a record to count on, its count is below the limit and a refresh delegate exists. A
    // record starting at 0 thus gets as many tries as the limit allows. Without a try, an outdated
    // receipt is reported as a failed refresh; other errors pass on unchanged.
    const bool outOfDate = error.PurchasedResponseKind() == PurchasedResponseKind::ReceiptOutOfDate;
    if (error.IsFailedOnPurchasedRequest() && outOfDate && purchasedProduct &&
        purchasedProduct->RetryRefreshReceiptCount() < Config::MaxRetryRefreshReceiptCount() &&
        refreshReceipt) {
        // Remembered for the time of the refresh: CancelRefreshReceipt takes the id for its error
        // from here.
        currentPurchasedProduct_ = purchasedProduct;
        // Counted before the call, so a refresh answered within it cannot loop unbounded.
        purchasedProduct->SetRetryRefreshReceiptCount(purchasedProduct->RetryRefreshReceiptCount() + 1);
        const std::string purchaseId = IdOf(purchasedProduct);
        auto step =
            MakeStep("RefreshReceipt", PurchaseIsCurrent(), WhenBound([purchaseId](AbstractBilling& billing) {
                         // Cleared before the failure is reported, so a purchase started from that
                         // delegate does not meet the old record.
                         billing.currentPurchasedProduct_.reset();
                         billing.HandleFailurePurchase(
                             PurchaseError::InvalidOperation(purchaseId, DroppedMessage("RefreshReceipt")));
                     }));
        // Refresh and cancel share a step, so the delegate can take only one of the two ways, and
        // only once.
        auto refresh = Continuation<>(step, [](AbstractBilling& billing) { billing.RefreshReceipt(); });
        auto cancel = Continuation<>(step, [](AbstractBilling& billing) { billing.CancelRefreshReceipt(); });
        step.reset();
        refreshReceipt(purchasedProduct, std::move(refresh), std::move(cancel));
        return;
    }
    if (outOfDate) {
        FailPurchase(PurchaseError::FailedOnRefreshReceipt(IdOf(purchasedProduct), "refresh receipt failed."),
                     ofCurrent);
        return;
    }
    FailPurchase(error, ofCurrent);
}

// HandleFailurePurchase takes the current purchase out, so it is used only when the error belongs
// to that purchase. The failure of another one goes to the default delegate alone and leaves the
// current purchase running.
void AbstractBilling::FailPurchase(const PurchaseError& error, bool ofCurrent) {
    if (ofCurrent) {
        HandleFailurePurchase(error);
        return;
    }
    if (defaultFailurePurchase_) defaultFailurePurchase_(error);
}

void AbstractBilling::CancelRefreshReceipt() {
    // The error takes its id from currentPurchasedProduct_, so that record is cleared only
    // afterwards.
    HandleFailurePurchase(
        PurchaseError::FailedOnRefreshReceipt(IdOf(currentPurchasedProduct_), "refresh receipt canceled."));
    currentPurchasedProduct_.reset();
}

void AbstractBilling::HandleSuccessPurchase(const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                                            PurchaseSuccessTypes successType) {
    // Finds out whose success this is. Without a record it is the current purchase's, and one that
    // matches the current purchase ends it too. Any other is reported outside it, once its Product
    // has been queried again, because no context is there to supply one.
    if (!purchasedProduct) {
        if (currentPurchase_) {
            HandleSuccessPurchase(currentPurchase_->Product(), nullptr, successType);
            return;
        }
        logger_.Warn("A purchase success without a purchase and without a current purchase was dropped.");
        return;
    }
    // A finish names the purchase it finished; a pending answer comes from the purchase flow
    // itself, before any record of the purchase is known.
    if (IsOfCurrentPurchase(*purchasedProduct, successType != PurchaseSuccessTypes::Normal)) {
        HandleSuccessPurchase(currentPurchase_->Product(), purchasedProduct, successType);
        return;
    }
    // While a purchase is current, a success that names no purchase could be anybody's.
    if (currentPurchase_ && !NamesAPurchase(*purchasedProduct)) {
        logger_.Warn(
            "A purchase success that names no purchase (neither order id nor token) was dropped: {0}",
            IdOf(purchasedProduct));
        return;
    }
    // Another purchase than the current one (a resumed one): the current purchase goes on.
    logger_.Debug("Start ReQuery: {0}", purchasedProduct->Id());
    // Unbound, because the current purchase may end or change before the product arrives, and this
    // success still has to be delivered.
    auto step = MakeStep("ReQuery", Unbound, nullptr);
    auto complete = Continuation<const std::shared_ptr<Product>&, const std::shared_ptr<PurchasedProduct>&,
                                 PurchaseSuccessTypes>(
        step, [](AbstractBilling& billing, const std::shared_ptr<Product>& product,
                 const std::shared_ptr<PurchasedProduct>& purchase, PurchaseSuccessTypes type) {
            billing.SucceedOutsideCurrentPurchase(product, purchase, type);
        });
    step.reset();
    ReQueryProductsCore(purchasedProduct, std::move(complete));
}

// Reports to the default delegate and leaves currentPurchase_ untouched. Without a default success
// delegate the outcome becomes a failure for the default failure delegate, if that is set.
void AbstractBilling::SucceedOutsideCurrentPurchase(const std::shared_ptr<Product>& product,
                                                    const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                                                    PurchaseSuccessTypes successType) {
    if (purchasedProduct) logger_.Debug("Handle Success Purchase: {0}", purchasedProduct->Id());
    if (defaultSuccessPurchase_) {
        defaultSuccessPurchase_(product, purchasedProduct, successType);
        return;
    }
    FailPurchase(
        PurchaseError::InvalidOperation(IdOf(purchasedProduct), "SuccessPurchaseDelegate was not set."),
        false);
}

void AbstractBilling::HandleSuccessPurchase(const std::shared_ptr<Product>& product,
                                            const std::shared_ptr<PurchasedProduct>& purchasedProduct,
                                            PurchaseSuccessTypes successType) {
    if (purchasedProduct) logger_.Debug("Handle Success Purchase: {0}", purchasedProduct->Id());
    // Taken out before any delegate runs, so CanExecute already admits a purchase started from the
    // delegate, and late continuations of this one are refused. The local pointer keeps the
    // context, and with it the delegate being called, alive to the end.
    const std::shared_ptr<PurchaseContext> current = std::move(currentPurchase_);
    currentPurchase_.reset();

    // The context's own delegate is called in two cases: no record together with NoPurchases, or a
    // record whose id is that of the product asked for. Anything else, such as a null record with
    // another type, falls to the default delegate.
    if (current && current->SuccessPurchase()) {
        if (!purchasedProduct && successType == PurchaseSuccessTypes::NoPurchases) {
            current->SuccessPurchase()(product, nullptr, PurchaseSuccessTypes::NoPurchases);
            return;
        }
        if (purchasedProduct && current->Product() && purchasedProduct->Id() == current->Product()->Id()) {
            current->SuccessPurchase()(product, purchasedProduct, successType);
            return;
        }
    }
    if (defaultSuccessPurchase_) {
        defaultSuccessPurchase_(product, purchasedProduct, successType);
        return;
    }
    // currentPurchase_ is already empty here, so this failure goes to the default failure delegate
    // and not to the context's own.
    HandleFailurePurchase(
        PurchaseError::InvalidOperation(IdOf(purchasedProduct), "SuccessPurchaseDelegate was not set."));
}

// Ends the current purchase with the error. The context's delegate replaces the default, so the
// two are not both called. With no purchase current, the default delegate alone hears of it.
void AbstractBilling::HandleFailurePurchase(const PurchaseError& error) {
    const std::shared_ptr<PurchaseContext> current = std::move(currentPurchase_);
    currentPurchase_.reset();
    if (current && current->FailurePurchase()) {
        current->FailurePurchase()(error);
    } else if (defaultFailurePurchase_) {
        defaultFailurePurchase_(error);
    }
}

// Query, restore and resume outcomes.

void AbstractBilling::HandleSuccessQuery(const ProductList& products) {
    logger_.Debug("Handle Success Query");
    // As with a purchase, the place is freed first, so the delegate can start another query from
    // within the call.
    const std::shared_ptr<QueryContext> current = std::move(currentQuery_);
    currentQuery_.reset();
    if (current && current->SuccessQuery()) {
        current->SuccessQuery()(products);
        return;
    }
    logger_.Warn("SuccessQueryDelegate was not set.");
}

void AbstractBilling::HandleFailureQuery(const QueryError& error) {
    logger_.Debug("Handle Failure Query");
    const std::shared_ptr<QueryContext> current = std::move(currentQuery_);
    currentQuery_.reset();
    if (current && current->FailureQuery()) {
        current->FailureQuery()(error);
        return;
    }
    logger_.Warn("FailureQueryDelegate was not set. Error:\n{0}", error.ToString());
}

void AbstractBilling::HandleSuccessRestore(const PurchasedProductList& products) {
    logger_.Debug("Handle Success Restore");
    const std::shared_ptr<RestoreContext> current = std::move(currentRestore_);
    currentRestore_.reset();
    if (current && current->SuccessRestore()) {
        // The delegate receives the products and a callback to finish them. FinishRestoredProducts
        // gets the list passed to that callback, so the delegate can hold some back, and nothing
        // is finished from here if it does not call.
        current->SuccessRestore()(
            products, OneShot<const PurchasedProductList&>("FinishRestore",
                                                           [this](const PurchasedProductList& restored) {
                                                               FinishRestoredProducts(restored);
                                                           }));
        return;
    }
    logger_.Warn("SuccessRestoreDelegate was not set.");
}

void AbstractBilling::HandleFailureRestore(const RestoreError& error) {
    logger_.Debug("Handle Failure Restore");
    const std::shared_ptr<RestoreContext> current = std::move(currentRestore_);
    currentRestore_.reset();
    if (current && current->FailureRestore()) {
        current->FailureRestore()(error);
        return;
    }
    logger_.Warn("FailureRestoreDelegate was not set. Error:\n{0}", error.ToString());
}

void AbstractBilling::HandleSuccessResume(const PurchasedProductList& products,
                                          const PurchasedProductList* platformProducts) {
    logger_.Debug("Handle Success Resume");
    const std::shared_ptr<ResumeContext> current = std::move(currentResume_);
    currentResume_.reset();
    // Queries, restores and resumes have no default delegates, so a result that finds no context
    // is logged and dropped.
    if (!current) {
        logger_.Warn("CurrentResumeContext was not set.");
        return;
    }
    // The platform's list is delivered before SuccessResume runs, so a receiver of both already
    // has it by then. A null list arrives as an empty one.
    if (current->GetResumedPlatformProducts())
        current->GetResumedPlatformProducts()(platformProducts ? *platformProducts : PurchasedProductList());
    if (current->SuccessResume()) {
        current->SuccessResume()(products);
        return;
    }
    logger_.Warn("SuccessResumeDelegate was not set.");
}

void AbstractBilling::HandleFailureResume(const ResumeError& error) {
    const std::shared_ptr<ResumeContext> current = std::move(currentResume_);
    currentResume_.reset();
    if (current && current->FailureResume()) {
        current->FailureResume()(error);
        return;
    }
    logger_.Warn("FailureResumeDelegate was not set. Error:\n{0}", error.ToString());
}

// Fails whatever is current and then whatever waits, kind by kind and in the order of the lists,
// with one message. Purchases get BillingNotSupported with their product id, the others
// FailedOnPlatformRequest.
void AbstractBilling::EndContexts(const std::vector<std::shared_ptr<QueryContext>>& waitingQueries,
                                  const std::vector<std::shared_ptr<PurchaseContext>>& waitingPurchases,
                                  const std::vector<std::shared_ptr<ResumeContext>>& waitingResumes,
                                  const std::vector<std::shared_ptr<RestoreContext>>& waitingRestores,
                                  const std::string& message) {
    // Let go before any delegate runs, as the receipt refresh it was kept for ends with the
    // purchases below.
    currentPurchasedProduct_.reset();
    // The tests keep a failure from being reported for a kind with nothing under way.
    // HandleFailurePurchase without a current purchase would otherwise call the default delegate
    // about a purchase nobody made.
    if (currentQuery_) HandleFailureQuery(QueryError::FailedOnPlatformRequest(message));
    if (currentPurchase_)
        HandleFailurePurchase(PurchaseError::BillingNotSupported(ProductIdOf(currentPurchase_), message));
    if (currentResume_) HandleFailureResume(ResumeError::FailedOnPlatformRequest(message));
    if (currentRestore_) HandleFailureRestore(RestoreError::FailedOnPlatformRequest(message));
    // Each waiting one is made current for the moment of its failure, so that it takes
    // the same road as a current one.
    for (const auto& query : waitingQueries) {
        currentQuery_ = query;
        HandleFailureQuery(QueryError::FailedOnPlatformRequest(message));
    }
    // HandleFailurePurchase empties currentPurchase_ again, so each purchase is failed through its
    // own delegate, or the default one if it has none.
    for (const auto& purchase : waitingPurchases) {
        currentPurchase_ = purchase;
        HandleFailurePurchase(PurchaseError::BillingNotSupported(ProductIdOf(purchase), message));
    }
    for (const auto& resume : waitingResumes) {
        currentResume_ = resume;
        HandleFailureResume(ResumeError::FailedOnPlatformRequest(message));
    }
    for (const auto& restore : waitingRestores) {
        currentRestore_ = restore;
        HandleFailureRestore(RestoreError::FailedOnPlatformRequest(message));
    }
}

}  // namespace Pallex::Billing
