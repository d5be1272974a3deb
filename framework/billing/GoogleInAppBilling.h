// The managed side of the Android half's Play billing bridge: static calls to its bridge
// class, and fourteen static events raised on the main thread with the records its listener
// reads from the answers. Calls are made on the main thread; handlers may be added and
// removed from any thread. Off Android there is no bridge class and every call raises
// InvalidOperationException.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/billing/GoogleIabPayload.h"
#include "framework/billing/GoogleIabResult.h"
#include "framework/platform/CopyOnWriteEvent.h"
#include "host/android/JavaValue.h"

namespace Pallex::Billing {

class GoogleInAppBilling {
public:
    static constexpr const char* BridgeClassName = "com.drovik.pallex.billing.EngineBridge";
    static constexpr const char* ListenerInterfaceName = "com.drovik.pallex.billing.BillingListener";
    // The framework's own code for an answer that could not be read.
    static constexpr int UnreadableAnswerResponse = 100;
    static constexpr const char* UnreadableAnswerMessage = "The billing answer could not be read.";

    using OptionalText = std::optional<std::string>;
    // Null when the store reported a success without a purchase.
    using PurchasePtr = std::shared_ptr<const GoogleIabPurchase>;

    GoogleInAppBilling() = delete;

    // Answers every callback of the Android half: builds the records on the calling
    // thread, then posts the matching event to the main thread. One is made per setup.
    class GoogleInAppBillingListener : public host::android::JavaProxy {
    public:
        GoogleInAppBillingListener() : JavaProxy(ListenerInterfaceName) {}

    protected:
        host::android::JavaValue OnInvoke(const std::string& method,
                                          const host::android::JavaArgs& args) override;
    };

    static void EnableLogging(bool enable);
    static void StartSetup();
    static void Dispose();
    static void QueryInventory(const std::vector<std::string>& itemProductIds,
                               const std::vector<std::string>& subsProductIds);
    static void QueryPurchases();
    static void QueryPurchases(const OptionalText& productType);
    static void Purchase(const OptionalText& productId, const OptionalText& accountId,
                         const OptionalText& profileId, const OptionalText& basePlanId,
                         const OptionalText& offerId);
    static void PurchaseWithTimeProration(const OptionalText& productId, const OptionalText& accountId,
                                          const OptionalText& profileId, const OptionalText& oldProductId,
                                          const OptionalText& basePlanId, const OptionalText& offerId);
    static void PurchaseWithChargeProratedPrice(const OptionalText& productId, const OptionalText& accountId,
                                                const OptionalText& profileId,
                                                const OptionalText& oldProductId,
                                                const OptionalText& basePlanId, const OptionalText& offerId);
    static void PurchaseWithoutProration(const OptionalText& productId, const OptionalText& accountId,
                                         const OptionalText& profileId, const OptionalText& oldProductId,
                                         const OptionalText& basePlanId, const OptionalText& offerId);
    static void PurchaseWithFullPrice(const OptionalText& productId, const OptionalText& accountId,
                                      const OptionalText& profileId, const OptionalText& oldProductId,
                                      const OptionalText& basePlanId, const OptionalText& offerId);
    static void PurchaseWithDeferred(const OptionalText& productId, const OptionalText& accountId,
                                     const OptionalText& profileId, const OptionalText& oldProductId,
                                     const OptionalText& basePlanId, const OptionalText& offerId);
    static void Consume(const OptionalText& productId, const OptionalText& purchaseToken);
    static void Consume(const OptionalText& productId, const OptionalText& purchaseToken,
                        const OptionalText& developerPayload);
    static void Acknowledge(const OptionalText& productId, const OptionalText& purchaseToken);
    static void Acknowledge(const OptionalText& productId, const OptionalText& purchaseToken,
                            const OptionalText& developerPayload);
    static bool EnsureFinishPausedPurchase();

    static CopyOnWriteEvent<const GoogleIabResult&>& SetupFailed();
    static CopyOnWriteEvent<>& SetupSucceeded();
    static CopyOnWriteEvent<const GoogleIabResult&>& QueryInventoryFailed();
    static CopyOnWriteEvent<const GoogleIabProductDetailList&>& QueryInventorySucceeded();
    static CopyOnWriteEvent<const GoogleIabResult&>& PurchaseFailed();
    static CopyOnWriteEvent<const PurchasePtr&>& PurchaseSucceeded();
    static CopyOnWriteEvent<const GoogleIabResult&>& ConsumeFailed();
    static CopyOnWriteEvent<const GoogleIabPurchase&>& ConsumeSucceeded();
    static CopyOnWriteEvent<const GoogleIabResult&>& AcknowledgeFailed();
    static CopyOnWriteEvent<const GoogleIabPurchase&>& AcknowledgeSucceeded();
    // The listener never raises the two restore events: restores end through the
    // purchases query.
    static CopyOnWriteEvent<const GoogleIabResult&>& RestoreFailed();
    static CopyOnWriteEvent<const GoogleIabPurchaseList&>& RestoreSucceeded();
    static CopyOnWriteEvent<const GoogleIabResult&>& QueryPurchasesFailed();
    static CopyOnWriteEvent<const GoogleIabPurchaseList&, const GoogleIabProductDetailList&>&
    QueryPurchasesSucceeded();

    // A share in the events' ownership: what holds it can remove its handlers however late
    // it is destroyed.
    static std::shared_ptr<const void> EventsOwner();

    // Tests: every event loses its handlers.
    static void ClearEventsForTests();
};

}  // namespace Pallex::Billing
