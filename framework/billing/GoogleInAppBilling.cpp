#include "framework/billing/GoogleInAppBilling.h"

#include <utility>

#include "framework/core/Exceptions.h"
#include "framework/core/MainThreadDispatcher.h"
#include "host/android/JavaClass.h"
#include "host/engine/Application.h"

namespace Pallex::Billing {

using host::android::JavaArgs;
using host::android::JavaValue;

namespace {

// The bridge class's static methods.
namespace Method {
constexpr const char* EnableLogging = "enableLogging";
constexpr const char* StartSetup = "startSetup";
constexpr const char* Dispose = "dispose";
constexpr const char* QueryInventory = "queryInventory";
constexpr const char* QueryPurchases = "queryPurchases";
constexpr const char* Purchase = "purchase";
constexpr const char* PurchaseWithTimeProration = "purchaseWithTimeProration";
constexpr const char* PurchaseWithChargeProratedPrice = "purchaseWithChargeProratedPrice";
constexpr const char* PurchaseWithoutProration = "purchaseWithoutProration";
constexpr const char* PurchaseWithFullPrice = "purchaseWithFullPrice";
constexpr const char* PurchaseWithDeferred = "purchaseWithDeferred";
constexpr const char* Consume = "consume";
constexpr const char* Acknowledge = "acknowledge";
constexpr const char* EnsureFinishPausedPurchase = "ensureFinishPausedPurchase";
}  // namespace Method

// A null text passes as a null string.
JavaValue Text(const GoogleInAppBilling::OptionalText& value) {
    if (!value) return std::monostate{};
    return *value;
}

// The bridge class exists only on Android.
JavaValue CallBridge(const char* method, const JavaArgs& args) {
    if (host::Application::Platform() != host::RuntimePlatform::Android)
        throw InvalidOperationException(std::string("The Play billing bridge exists only on Android; ") +
                                        method + " cannot be called.");
    const host::android::JavaClass plugin(GoogleInAppBilling::BridgeClassName);
    return plugin.CallStaticWith(method, args);
}

JavaArgs PurchaseArgs(const GoogleInAppBilling::OptionalText& productId,
                      const GoogleInAppBilling::OptionalText& accountId,
                      const GoogleInAppBilling::OptionalText& profileId,
                      const GoogleInAppBilling::OptionalText& oldProductId,
                      const GoogleInAppBilling::OptionalText& basePlanId,
                      const GoogleInAppBilling::OptionalText& offerId) {
    return {Text(productId),    Text(accountId),  Text(profileId),
            Text(oldProductId), Text(basePlanId), Text(offerId)};
}

// ---- listener arguments ----

bool IsResult(const JavaArgs& args) {
    return args.size() == 2 && std::holds_alternative<std::int32_t>(args[0]) &&
           (std::holds_alternative<std::string>(args[1]) || std::holds_alternative<std::monostate>(args[1]));
}

bool IsJson(const JavaArgs& args) {
    return args.size() == 1 &&
           (std::holds_alternative<std::string>(args[0]) || std::holds_alternative<std::monostate>(args[0]));
}

GoogleIabResult ResultOf(const JavaArgs& args) {
    std::optional<std::string> message;
    if (const auto* text = std::get_if<std::string>(&args[1])) message = *text;
    return GoogleIabResult(std::get<std::int32_t>(args[0]), std::move(message));
}

// A null payload reads as no JSON at all.
std::string JsonOf(const JavaArgs& args) {
    if (const auto* text = std::get_if<std::string>(&args[0])) return *text;
    return "";
}

GoogleIabResult Unreadable() {
    return GoogleIabResult(GoogleInAppBilling::UnreadableAnswerResponse,
                           std::string(GoogleInAppBilling::UnreadableAnswerMessage));
}

template <class Event, class Raise>
void PostRaise(Event& event, Raise raise) {
    MainThreadDispatcher::Post([&event, raise = std::move(raise)] {
        if (event.HasHandlers()) raise(event);
    });
}

void PostResult(CopyOnWriteEvent<const GoogleIabResult&>& event, GoogleIabResult result) {
    PostRaise(event,
              [result = std::move(result)](CopyOnWriteEvent<const GoogleIabResult&>& e) { e.Raise(result); });
}

// A purchase answer: the purchase, or the failure event when it cannot be read.
void PostPurchase(CopyOnWriteEvent<const GoogleIabPurchase&>& succeeded,
                  CopyOnWriteEvent<const GoogleIabResult&>& failed, const JavaArgs& args) {
    std::optional<GoogleIabPurchase> purchase;
    try {
        purchase.emplace(GoogleIabPayload::ReadPurchase(JsonOf(args)));
    } catch (const FormatException&) {
        PostResult(failed, Unreadable());
        return;
    }
    PostRaise(succeeded, [purchase = std::move(*purchase)](CopyOnWriteEvent<const GoogleIabPurchase&>& e) {
        e.Raise(purchase);
    });
}

[[noreturn]] void NoSuchMethod(const std::string& method, const JavaArgs& args) {
    std::string signature;
    for (const JavaValue& arg : args) {
        if (!signature.empty()) signature += ", ";
        signature += host::android::JavaTypeName(arg);
    }
    throw host::android::JavaException(
        "java.lang.AbstractMethodError: " + std::string(GoogleInAppBilling::ListenerInterfaceName) + "." +
        method + "(" + signature + ")");
}

}  // namespace

// ---- calls ----

void GoogleInAppBilling::EnableLogging(bool enable) { CallBridge(Method::EnableLogging, {enable}); }

void GoogleInAppBilling::StartSetup() {
    host::android::JavaObjectPtr listener = std::make_shared<GoogleInAppBillingListener>();
    CallBridge(Method::StartSetup, {std::move(listener)});
}

void GoogleInAppBilling::Dispose() { CallBridge(Method::Dispose, {}); }

void GoogleInAppBilling::QueryInventory(const std::vector<std::string>& itemProductIds,
                                        const std::vector<std::string>& subsProductIds) {
    CallBridge(Method::QueryInventory, {itemProductIds, subsProductIds});
}

void GoogleInAppBilling::QueryPurchases() { CallBridge(Method::QueryPurchases, {}); }

void GoogleInAppBilling::QueryPurchases(const OptionalText& productType) {
    CallBridge(Method::QueryPurchases, {Text(productType)});
}

void GoogleInAppBilling::Purchase(const OptionalText& productId, const OptionalText& accountId,
                                  const OptionalText& profileId, const OptionalText& basePlanId,
                                  const OptionalText& offerId) {
    CallBridge(Method::Purchase,
               {Text(productId), Text(accountId), Text(profileId), Text(basePlanId), Text(offerId)});
}

void GoogleInAppBilling::PurchaseWithTimeProration(
    const OptionalText& productId, const OptionalText& accountId, const OptionalText& profileId,
    const OptionalText& oldProductId, const OptionalText& basePlanId, const OptionalText& offerId) {
    CallBridge(Method::PurchaseWithTimeProration,
               PurchaseArgs(productId, accountId, profileId, oldProductId, basePlanId, offerId));
}

void GoogleInAppBilling::PurchaseWithChargeProratedPrice(
    const OptionalText& productId, const OptionalText& accountId, const OptionalText& profileId,
    const OptionalText& oldProductId, const OptionalText& basePlanId, const OptionalText& offerId) {
    CallBridge(Method::PurchaseWithChargeProratedPrice,
               PurchaseArgs(productId, accountId, profileId, oldProductId, basePlanId, offerId));
}

void GoogleInAppBilling::PurchaseWithoutProration(
    const OptionalText& productId, const OptionalText& accountId, const OptionalText& profileId,
    const OptionalText& oldProductId, const OptionalText& basePlanId, const OptionalText& offerId) {
    CallBridge(Method::PurchaseWithoutProration,
               PurchaseArgs(productId, accountId, profileId, oldProductId, basePlanId, offerId));
}

void GoogleInAppBilling::PurchaseWithFullPrice(const OptionalText& productId, const OptionalText& accountId,
                                               const OptionalText& profileId,
                                               const OptionalText& oldProductId,
                                               const OptionalText& basePlanId, const OptionalText& offerId) {
    CallBridge(Method::PurchaseWithFullPrice,
               PurchaseArgs(productId, accountId, profileId, oldProductId, basePlanId, offerId));
}

void GoogleInAppBilling::PurchaseWithDeferred(const OptionalText& productId, const OptionalText& accountId,
                                              const OptionalText& profileId, const OptionalText& oldProductId,
                                              const OptionalText& basePlanId, const OptionalText& offerId) {
    CallBridge(Method::PurchaseWithDeferred,
               PurchaseArgs(productId, accountId, profileId, oldProductId, basePlanId, offerId));
}

void GoogleInAppBilling::Consume(const OptionalText& productId, const OptionalText& purchaseToken) {
    CallBridge(Method::Consume, {Text(productId), Text(purchaseToken)});
}

void GoogleInAppBilling::Consume(const OptionalText& productId, const OptionalText& purchaseToken,
                                 const OptionalText& developerPayload) {
    CallBridge(Method::Consume, {Text(productId), Text(purchaseToken), Text(developerPayload)});
}

void GoogleInAppBilling::Acknowledge(const OptionalText& productId, const OptionalText& purchaseToken) {
    CallBridge(Method::Acknowledge, {Text(productId), Text(purchaseToken)});
}

void GoogleInAppBilling::Acknowledge(const OptionalText& productId, const OptionalText& purchaseToken,
                                     const OptionalText& developerPayload) {
    CallBridge(Method::Acknowledge, {Text(productId), Text(purchaseToken), Text(developerPayload)});
}

bool GoogleInAppBilling::EnsureFinishPausedPurchase() {
    return host::android::FromJava<bool>(CallBridge(Method::EnsureFinishPausedPurchase, {}));
}

// ---- events ----

namespace {

// The fourteen events, owned together: a subscriber that shares their ownership can still
// unsubscribe once the process's own reference is gone at exit.
struct Events {
    CopyOnWriteEvent<const GoogleIabResult&> SetupFailed;
    CopyOnWriteEvent<> SetupSucceeded;
    CopyOnWriteEvent<const GoogleIabResult&> QueryInventoryFailed;
    CopyOnWriteEvent<const GoogleIabProductDetailList&> QueryInventorySucceeded;
    CopyOnWriteEvent<const GoogleIabResult&> PurchaseFailed;
    CopyOnWriteEvent<const GoogleInAppBilling::PurchasePtr&> PurchaseSucceeded;
    CopyOnWriteEvent<const GoogleIabResult&> ConsumeFailed;
    CopyOnWriteEvent<const GoogleIabPurchase&> ConsumeSucceeded;
    CopyOnWriteEvent<const GoogleIabResult&> AcknowledgeFailed;
    CopyOnWriteEvent<const GoogleIabPurchase&> AcknowledgeSucceeded;
    CopyOnWriteEvent<const GoogleIabResult&> RestoreFailed;
    CopyOnWriteEvent<const GoogleIabPurchaseList&> RestoreSucceeded;
    CopyOnWriteEvent<const GoogleIabResult&> QueryPurchasesFailed;
    CopyOnWriteEvent<const GoogleIabPurchaseList&, const GoogleIabProductDetailList&> QueryPurchasesSucceeded;
};

const std::shared_ptr<Events>& SharedEvents() {
    static const std::shared_ptr<Events> events = std::make_shared<Events>();
    return events;
}

}  // namespace

std::shared_ptr<const void> GoogleInAppBilling::EventsOwner() { return SharedEvents(); }

#define PALLEX_BILLING_EVENT(Name, ...) \
    CopyOnWriteEvent<__VA_ARGS__>& GoogleInAppBilling::Name() { return SharedEvents()->Name; }

PALLEX_BILLING_EVENT(SetupFailed, const GoogleIabResult&)
PALLEX_BILLING_EVENT(SetupSucceeded)
PALLEX_BILLING_EVENT(QueryInventoryFailed, const GoogleIabResult&)
PALLEX_BILLING_EVENT(QueryInventorySucceeded, const GoogleIabProductDetailList&)
PALLEX_BILLING_EVENT(PurchaseFailed, const GoogleIabResult&)
PALLEX_BILLING_EVENT(PurchaseSucceeded, const GoogleInAppBilling::PurchasePtr&)
PALLEX_BILLING_EVENT(ConsumeFailed, const GoogleIabResult&)
PALLEX_BILLING_EVENT(ConsumeSucceeded, const GoogleIabPurchase&)
PALLEX_BILLING_EVENT(AcknowledgeFailed, const GoogleIabResult&)
PALLEX_BILLING_EVENT(AcknowledgeSucceeded, const GoogleIabPurchase&)
PALLEX_BILLING_EVENT(RestoreFailed, const GoogleIabResult&)
PALLEX_BILLING_EVENT(RestoreSucceeded, const GoogleIabPurchaseList&)
PALLEX_BILLING_EVENT(QueryPurchasesFailed, const GoogleIabResult&)
PALLEX_BILLING_EVENT(QueryPurchasesSucceeded, const GoogleIabPurchaseList&, const GoogleIabProductDetailList&)

#undef PALLEX_BILLING_EVENT

void GoogleInAppBilling::ClearEventsForTests() {
    SetupFailed().Clear();
    SetupSucceeded().Clear();
    QueryInventoryFailed().Clear();
    QueryInventorySucceeded().Clear();
    PurchaseFailed().Clear();
    PurchaseSucceeded().Clear();
    ConsumeFailed().Clear();
    ConsumeSucceeded().Clear();
    AcknowledgeFailed().Clear();
    AcknowledgeSucceeded().Clear();
    RestoreFailed().Clear();
    RestoreSucceeded().Clear();
    QueryPurchasesFailed().Clear();
    QueryPurchasesSucceeded().Clear();
}

// ---- listener ----

JavaValue GoogleInAppBilling::GoogleInAppBillingListener::OnInvoke(const std::string& method,
                                                                   const JavaArgs& args) {
    if (method == "setupSucceeded" && args.empty()) {
        PostRaise(SetupSucceeded(), [](CopyOnWriteEvent<>& e) { e.Raise(); });
    } else if (method == "setupFailed" && IsResult(args)) {
        PostResult(SetupFailed(), ResultOf(args));
    } else if (method == "queryInventorySucceeded" && IsJson(args)) {
        GoogleIabProductDetailList details;
        try {
            details = GoogleIabPayload::ReadProductDetails(JsonOf(args));
        } catch (const FormatException&) {
            PostResult(QueryInventoryFailed(), Unreadable());
            return {};
        }
        PostRaise(QueryInventorySucceeded(),
                  [details = std::move(details)](CopyOnWriteEvent<const GoogleIabProductDetailList&>& e) {
                      e.Raise(details);
                  });
    } else if (method == "queryInventoryFailed" && IsResult(args)) {
        PostResult(QueryInventoryFailed(), ResultOf(args));
    } else if (method == "purchaseSucceeded" && args.empty()) {
        PostRaise(PurchaseSucceeded(),
                  [](CopyOnWriteEvent<const PurchasePtr&>& e) { e.Raise(PurchasePtr()); });
    } else if (method == "purchaseSucceeded" && IsJson(args)) {
        PurchasePtr purchase;
        try {
            purchase =
                std::make_shared<const GoogleIabPurchase>(GoogleIabPayload::ReadPurchase(JsonOf(args)));
        } catch (const FormatException&) {
            PostResult(PurchaseFailed(), Unreadable());
            return {};
        }
        PostRaise(PurchaseSucceeded(),
                  [purchase](CopyOnWriteEvent<const PurchasePtr&>& e) { e.Raise(purchase); });
    } else if (method == "purchaseFailed" && IsResult(args)) {
        PostResult(PurchaseFailed(), ResultOf(args));
    } else if (method == "consumeSucceeded" && IsJson(args)) {
        PostPurchase(ConsumeSucceeded(), ConsumeFailed(), args);
    } else if (method == "consumeFailed" && IsResult(args)) {
        PostResult(ConsumeFailed(), ResultOf(args));
    } else if (method == "acknowledgeSucceeded" && IsJson(args)) {
        PostPurchase(AcknowledgeSucceeded(), AcknowledgeFailed(), args);
    } else if (method == "acknowledgeFailed" && IsResult(args)) {
        PostResult(AcknowledgeFailed(), ResultOf(args));
    } else if (method == "queryPurchasesSucceeded" && IsJson(args)) {
        GoogleIabPurchasesAnswer answer;
        try {
            answer = GoogleIabPayload::ReadPurchases(JsonOf(args));
        } catch (const FormatException&) {
            PostResult(QueryPurchasesFailed(), Unreadable());
            return {};
        }
        PostRaise(QueryPurchasesSucceeded(),
                  [answer = std::move(answer)](
                      CopyOnWriteEvent<const GoogleIabPurchaseList&, const GoogleIabProductDetailList&>& e) {
                      e.Raise(answer.purchases, answer.productDetails);
                  });
    } else if (method == "queryPurchasesFailed" && IsResult(args)) {
        PostResult(QueryPurchasesFailed(), ResultOf(args));
    } else {
        NoSuchMethod(method, args);
    }
    return {};
}

}  // namespace Pallex::Billing
