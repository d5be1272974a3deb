/*
 * Routes billing requests to one store back-end. Initialize builds the back-end and its queues as
 * a pair, and initialized_ is true only while both exist, so methods test it before touching
 * either. Contexts are copied into a queue and wait for Update, while the callback forms of Resume
 * and the receipt calls go straight to the back-end. Initialising again sets the old pair aside,
 * and the next Update frees it. OnDestroy disposes the back-end and unhooks the service from
 * BillingServiceEntry.
 */
#include "framework/billing/BillingService.h"

#include <exception>

#include "framework/billing/BillingAndroid.h"
#include "framework/billing/BillingEditor.h"
#include "framework/billing/BillingIos.h"
#include "framework/billing/BillingServiceEntry.h"
#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/TextArg.h"
#include "host/engine/Application.h"
#include "host/engine/GameObject.h"

namespace Pallex::Billing {

namespace {

// The one shared slot for the component. Instance fills it, OnDestroy and ResetForTests empty it,
// and an empty slot makes the next Instance call build a new service.
host::Ref<BillingService>& InstanceRef() {
    static host::Ref<BillingService> instance;
    return instance;
}

// Empty unless a test sets it; MakeBackEnd asks it before looking at the platform.
BillingService::BackEndFactory& Factory() {
    static BillingService::BackEndFactory factory;
    return factory;
}

// Takes the waiting contexts out of a queue in their order. The move iterators hand over the
// shared pointers themselves, so no reference counts change on the way into the vector.
template <class T>
std::vector<std::shared_ptr<T>> Drain(ContextQueue<T>& queue) {
    std::deque<std::shared_ptr<T>> waiting = queue.TakeAll();
    return {std::make_move_iterator(waiting.begin()), std::make_move_iterator(waiting.end())};
}

}  // namespace

BillingService& BillingService::Instance() {
    host::Ref<BillingService>& instance = InstanceRef();
    if (!instance) {
        MainThreadDispatcher::Initialize();
        host::Ref<host::GameObject> object = host::GameObject::Create("BillingService");
        host::GameObject::DontDestroyOnLoad(object);
        instance = object->AddComponent<BillingService>();
        // The functions are matched by position to the fields of BillingServiceEntry::Queues:
        // query, purchase, restore, resume. They look the service up through Instance on each call
        // and capture no pointer to this component.
        BillingServiceEntry::Install({
            [](const QueryContext& context) { Instance().Query(context); },
            [](const PurchaseContext& context) { Instance().Purchase(context); },
            [](const RestoreContext& context) { Instance().Restore(context); },
            [](const ResumeContext& context) { Instance().Resume(context); },
        });
    }
    return *instance;
}

BillingService::BillingService() : logger_(Logger::Get<BillingService>()) {}

// Members are destroyed in reverse order of declaration, so the queues go before the back-ends
// they were built on. Keep that order in the class.
BillingService::~BillingService() = default;

void BillingService::Initialize(PrePurchaseRequestDelegate prePurchaseRequest,
                                PurchasedRequestDelegate purchasedRequest,
                                SuccessPurchaseDelegate successPurchase,
                                FailurePurchaseDelegate failurePurchase,
                                RefreshReceiptDelegate refreshReceiptPurchase, ShouldAddStorePaymentDelegate,
                                bool enableClientAcknowledge,
                                InitializationCompletedDelegate initializationCompleted) {
    // Both conditions count: a service whose back-end reports no support goes on and is rebuilt,
    // so a later call can serve as a retry. With BillingIos, which always reports support, a
    // second call ends here and its callbacks are dropped.
    if (initialized_ && IsBillingSupported()) {
        logger_.Debug("Already initialized");
        return;
    }
    logger_.Debug("Initialize BillingService");

    // The old back-end stops answering its store before the new one opens its own.
    std::unique_ptr<AbstractBilling> old = std::move(billing_);
    std::unique_ptr<Queues> oldQueues = std::move(queues_);
    // Cleared before Dispose, so a callback that reaches the service meanwhile is refused by
    // RequireInitialized and does not touch the pointers just moved away.
    initialized_ = false;
    if (old) old->Dispose();

    const Defaults defaults{std::move(prePurchaseRequest), std::move(purchasedRequest),
                            std::move(successPurchase), std::move(failurePurchase),
                            std::move(refreshReceiptPurchase)};
    billing_ = MakeBackEnd(defaults, enableClientAcknowledge, initializationCompleted);
    // A factory may return null. The service then stays uninitialised, but the old back-end's
    // contexts are still ended below.
    if (billing_) {
        // The queues are bound to this back-end by reference, so they can't be carried over from
        // the old one.
        queues_ = std::make_unique<Queues>(*billing_);
        initialized_ = true;
    }

    if (old) {
        // What the old back-end and its queues still held ends now, not silently.
        std::vector<std::shared_ptr<QueryContext>> queries;
        std::vector<std::shared_ptr<PurchaseContext>> purchases;
        std::vector<std::shared_ptr<ResumeContext>> resumes;
        std::vector<std::shared_ptr<RestoreContext>> restores;
        if (oldQueues) {
            queries = Drain(oldQueues->query);
            purchases = Drain(oldQueues->purchase);
            resumes = Drain(oldQueues->resume);
            restores = Drain(oldQueues->restore);
        }
        // Kept alive, not deleted: this call may come from a callback that one of these queues is
        // still running.
        retiredQueues_.push_back(std::move(oldQueues));
        // The reference is taken before the pointer moves into the vector. It stays good even if
        // the vector grows, because only the pointers move and not the back-end.
        AbstractBilling& ending = *old;
        retiredBillings_.push_back(std::move(old));
        // Comes last, once the members hold their new state, so a failure callback may queue a
        // context or initialise the service again.
        ending.EndContexts(queries, purchases, resumes, restores, ReinitializedMessage);
    }
}

void BillingService::Initialize(PrePurchaseRequestDelegate prePurchaseRequest,
                                PurchasedRequestDelegate purchasedRequest,
                                SuccessPurchaseDelegate successPurchase,
                                FailurePurchaseDelegate failurePurchase,
                                RefreshReceiptDelegate refreshReceiptPurchase) {
    Initialize(std::move(prePurchaseRequest), std::move(purchasedRequest), std::move(successPurchase),
               std::move(failurePurchase), std::move(refreshReceiptPurchase), nullptr, false, nullptr);
}

void BillingService::Initialize(PrePurchaseRequestDelegate prePurchaseRequest,
                                PurchasedRequestDelegate purchasedRequest,
                                SuccessPurchaseDelegate successPurchase,
                                FailurePurchaseDelegate failurePurchase,
                                RefreshReceiptDelegate refreshReceiptPurchase,
                                ShouldAddStorePaymentDelegate shouldAddStorePayment) {
    Initialize(std::move(prePurchaseRequest), std::move(purchasedRequest), std::move(successPurchase),
               std::move(failurePurchase), std::move(refreshReceiptPurchase),
               std::move(shouldAddStorePayment), false, nullptr);
}

// A bool as sixth argument selects this form, a store-payment delegate the one above.
void BillingService::Initialize(PrePurchaseRequestDelegate prePurchaseRequest,
                                PurchasedRequestDelegate purchasedRequest,
                                SuccessPurchaseDelegate successPurchase,
                                FailurePurchaseDelegate failurePurchase,
                                RefreshReceiptDelegate refreshReceiptPurchase, bool enableClientAcknowledge) {
    Initialize(std::move(prePurchaseRequest), std::move(purchasedRequest), std::move(successPurchase),
               std::move(failurePurchase), std::move(refreshReceiptPurchase), nullptr,
               enableClientAcknowledge, nullptr);
}

// A factory overrides the platform and gets the default callbacks alone. Of the built-in back-ends
// only Android's receives the acknowledge flag and the completion callback. The defaults are
// copied into the back-end's constructor arguments, since they arrive as const.
std::unique_ptr<AbstractBilling> BillingService::MakeBackEnd(
    const Defaults& defaults, bool enableClientAcknowledge,
    const InitializationCompletedDelegate& initializationCompleted) {
    if (Factory()) return Factory()(defaults);
    switch (host::Application::Platform()) {
        case host::RuntimePlatform::IPhone:
            return std::make_unique<BillingIos>(defaults.prePurchaseRequest, defaults.purchasedRequest,
                                                defaults.successPurchase, defaults.failurePurchase,
                                                defaults.refreshReceipt, nullptr);
        case host::RuntimePlatform::Android:
            return std::make_unique<BillingAndroid>(defaults.prePurchaseRequest, defaults.purchasedRequest,
                                                    defaults.successPurchase, defaults.failurePurchase,
                                                    defaults.refreshReceipt, enableClientAcknowledge,
                                                    initializationCompleted);
        // Every platform other than iPhone and Android gets the editor back-end.
        default:
            return std::make_unique<BillingEditor>(defaults.prePurchaseRequest, defaults.purchasedRequest,
                                                   defaults.successPurchase, defaults.failurePurchase,
                                                   defaults.refreshReceipt);
    }
}

bool BillingService::IsBillingSupported() {
    // Without this test billing_ could be null here.
    if (!initialized_) return false;
    return billing_->IsBillingSupported().first;
}

bool BillingService::IsSetupAnswered() { return initialized_ && billing_->IsSetupAnswered(); }

// The gate for calls that need a back-end: each refused call logs one error and returns without
// throwing, and its callbacks are not run.
bool BillingService::RequireInitialized() {
    if (initialized_) return true;
    logger_.Error(NotInitializedMessage);
    return false;
}

// The context is copied into shared ownership, so the caller's object may go away at once. Nothing
// starts here; the queue is looked at in Update. The other three context methods work the same
// way.
void BillingService::Query(const QueryContext& context) {
    if (RequireInitialized()) queues_->query.Enqueue(std::make_shared<QueryContext>(context));
}

void BillingService::Purchase(const PurchaseContext& context) {
    if (RequireInitialized()) queues_->purchase.Enqueue(std::make_shared<PurchaseContext>(context));
}

void BillingService::Restore(const RestoreContext& context) {
    if (RequireInitialized()) queues_->restore.Enqueue(std::make_shared<RestoreContext>(context));
}

void BillingService::Resume(const ResumeContext& context) {
    if (RequireInitialized()) queues_->resume.Enqueue(std::make_shared<ResumeContext>(context));
}

// The empty callback picks the back-end's one-argument Resume. Unlike the context form above, this
// does not pass through the service's resume queue.
void BillingService::Resume() {
    if (RequireInitialized()) billing_->Resume(ResumeProductsCallback());
}

void BillingService::Resume(ResumeProductsCallback onGetResumeProducts) {
    if (RequireInitialized()) billing_->Resume(std::move(onGetResumeProducts));
}

void BillingService::Resume(ResumeProductsCallback onGetResumeProducts,
                            ResumeFailureCallback onFailureGetResumeProducts) {
    if (RequireInitialized())
        billing_->Resume(std::move(onGetResumeProducts), std::move(onFailureGetResumeProducts));
}

void BillingService::Resume(ResumeProductsCallback onGetResumeProducts,
                            ResumeFailureCallback onFailureGetResumeProducts, const ProcessedProductList&) {
    Resume(std::move(onGetResumeProducts), std::move(onFailureGetResumeProducts));
}

// The platform-products delegate comes before the failure callback here, the reverse of the
// four-argument Resume in BillingIos.
void BillingService::Resume(ResumeProductsCallback onGetResumeProducts, GetResumedPlatformProductsDelegate,
                            ResumeFailureCallback onFailureGetResumeProducts, const ProcessedProductList&) {
    Resume(std::move(onGetResumeProducts), std::move(onFailureGetResumeProducts));
}

void BillingService::RefreshReceipt() {
    if (RequireInitialized()) billing_->RefreshReceipt();
}

void BillingService::CaneclRefresh() {
    if (RequireInitialized()) billing_->CancelRefreshReceipt();
}

// The queue reference stays valid even when a callback initialises the service again, because
// Initialize moves the Queues object to retiredQueues_ and does not destroy it.
template <class T>
void BillingService::Process(ContextQueue<T>& queue) {
    try {
        queue.ProcessQueue();
    } catch (...) {
        // The context has left its queue; the other kinds still run this frame.
        logger_.Error(TextArg(std::current_exception()), std::span<const TextArg>());
    }
}

void BillingService::Update() {
    // Retired pairs are freed at the start of a frame, before any queue runs, when no callback of
    // theirs started from Update is still on the stack. Queues go first because they refer to the
    // back-ends.
    retiredQueues_.clear();
    retiredBillings_.clear();
    if (!initialized_) return;
    // A callback may initialise the service again: each step looks at the queues anew.
    Process(queues_->query);
    // Suppose a query callback initialises again: queues_ then points to the new queues and this
    // step runs on those. If no back-end could be built, queues_ is null and the test stops the
    // step.
    if (initialized_) Process(queues_->purchase);
    if (initialized_) Process(queues_->resume);
    if (initialized_) Process(queues_->restore);
}

// Acts only on the return to the foreground, when paused is false.
void BillingService::OnApplicationPause(bool paused) {
    if (!paused && initialized_) billing_->OnAfterPlatformPurchase();
}

void BillingService::OnDestroy() {
    if (initialized_) {
        // An exception from Dispose is logged and held here so that the unhooking below still
        // happens.
        try {
            billing_->Dispose();
        } catch (...) {
            logger_.Error(TextArg(std::current_exception()), std::span<const TextArg>());
        }
    }
    // A component that is not the registered one leaves the slot and the entry alone. Uninstall
    // matters because the installed functions call Instance, which would create a fresh,
    // uninitialised service for the next executed context.
    if (InstanceRef().Get() == this || !InstanceRef()) {
        InstanceRef().Reset();
        BillingServiceEntry::Uninstall();
    }
}

// Takes effect the next time Initialize builds a back-end; the one in use stays.
void BillingService::SetBackEndFactoryForTests(BackEndFactory factory) { Factory() = std::move(factory); }

void BillingService::ResetForTests() {
    host::Ref<BillingService>& instance = InstanceRef();
    if (instance) host::DestroyImmediate(instance->GameObjectRef());
    // Resetting and uninstalling can be repeated freely, so this also works when there was no
    // service to destroy.
    instance.Reset();
    BillingServiceEntry::Uninstall();
    Factory() = nullptr;
    BillingEditor::SetStubQueryError(std::nullopt);
    BillingEditor::SetStubPurchaseError(std::nullopt);
}

}  // namespace Pallex::Billing
