// The game's glue between the store purchases and the game server: the purchase callbacks
// the billing core uses by default, and the resumption of purchases the store still holds
// unfinished, which the base scene runs before it shows the home. Static, main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/billing/Delegates.h"

namespace Wamelo {

class BillingManager {
public:
    using CheckResumeFinish = std::function<void(bool hasPurchases)>;
    using Action = std::function<void()>;

    static constexpr std::int32_t ErrorCodeNoBillingInformation = 20000;
    static constexpr std::int32_t ErrorCodePurchasedProductNotExist = 40000;

    BillingManager() = delete;

    // Registers the five purchase callbacks with the billing service and starts it.
    static void Initalize();
    // Whether the billing service has been set up with the store.
    static bool IsServiceInitialized();

    // Asks the store for unfinished purchases. None (or billing not supported):
    // onCheckResumeFinish(false). Some: onCheckResumeFinish(true), each is verified by the
    // game server and finished in the store, and onResumeCompleted runs once, for the first
    // one delivered. The list cannot be had: "Resume Error" to the error log, then
    // onResumeError.
    static void Resume(CheckResumeFinish onCheckResumeFinish, Action onResumeError, Action onResumeCompleted);

    // The master product id of a store product code; -1 when the master data has none.
    static std::int32_t GetCurrentPuchaseProductId(const std::string& platformProductCode);

    // True from a Resume until the player starts a purchase: no completion dialog then.
    static bool IsResume() { return _isResume; }

    // Tests: the receipt verification in place of the game server's (none restores it).
    static void SetPurchasedRequestForTests(Pallex::Billing::PurchasedRequestDelegate request);
    static void ResetForTests();

private:
    static void PaymentShopValidate(
        const std::shared_ptr<Pallex::Billing::PrePurchaseProduct>& product,
        std::function<void(const std::shared_ptr<Pallex::Billing::PrePurchaseProduct>&)> startPurchase,
        std::function<void(const Pallex::Billing::PurchaseError&)> failurePrePurchase);
    static void PaymentShopVerifyReceipt(
        const std::shared_ptr<Pallex::Billing::PurchasedProduct>& purchasedProduct,
        std::function<void(const std::shared_ptr<Pallex::Billing::PurchasedProduct>&)> finishPurchase,
        std::function<void(const Pallex::Billing::PurchaseError&)> failurePurchasedRequest);
    static void GetItem(const std::shared_ptr<Pallex::Billing::Product>& product,
                        const std::shared_ptr<Pallex::Billing::PurchasedProduct>& purchasedProduct,
                        Pallex::Billing::PurchaseSuccessTypes type);
    static void FailurePurchase(const Pallex::Billing::PurchaseError& error);
    static void CreateFailurePrePurchase(const std::string& msg, std::int32_t errorCode);
    static void OnCompletedEvent();

    static inline bool _isResume = false;
    static inline Action _onResumeCompleted;
    static inline Pallex::Billing::PurchasedRequestDelegate testPurchasedRequest_;
};

}  // namespace Wamelo
