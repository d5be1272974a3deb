// The game's glue between the shop, the game server and the billing core. It registers the
// game's purchase callbacks as the core's defaults; before each store purchase it has the
// server validate the product (stock, possession cap, a minor's monthly limit, the birth
// month), after it has the server verify the receipt and grant the goods, finishes the
// purchase in the store, shows the outcome, sends the attribution event and refreshes the
// player's data. At each start of the base scene it takes up purchases the store still holds
// unfinished. Static, main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "framework/billing/Delegates.h"
#include "framework/core/ILogger.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class PayProductData;

namespace OpenApi::Model {
class PaymentShopProduct;
}

class BillingManager {
public:
    using Action = std::function<void()>;

    // Message ids.
    static constexpr std::int32_t _msgOk = 10036;
    static constexpr std::int32_t _msgBuyError = 10190;
    static constexpr std::int32_t _msgBuy = 10150;
    static constexpr std::int32_t _msgBuyCompleted = 10151;
    static constexpr std::int32_t _msgOnhold = 10152;
    static constexpr std::int32_t _msgFAQ = 10146;
    static constexpr std::int32_t _limitProductwarningHeader = 10149;
    static constexpr std::int32_t _limitProductwarningWord = 10147;
    static constexpr std::int32_t _limitProductwarningButton = 10148;
    static constexpr std::int32_t _msgBirthdayRegisterCompleteHeader = 10183;
    static constexpr std::int32_t _msgBirthdayRegisterCompleteWord = 10184;
    static constexpr std::int32_t _msgError = 10104;
    static constexpr std::int32_t _msgParentConfimHeader = 10188;
    static constexpr std::int32_t _msgParentConfimWord = 10189;

    // Codes shown in the purchase error dialog.
    static constexpr std::int32_t ErrorCodeLoadfailedProductList = 10000;
    static constexpr std::int32_t ErrorCodeServerLoadfailedProductList = 10001;
    static constexpr std::int32_t ErrorCodeLoadTierfailed = 10002;
    static constexpr std::int32_t ErrorCodeNoBillingInformation = 20000;
    static constexpr std::int32_t ErrorCodePurchaseNotFoundProductIDCashProductList = 30000;
    static constexpr std::int32_t ErrorCodePurchasedProductNotExist = 40000;
    static constexpr std::int32_t ErrorCodeVerifyReceiptNotFoundProductID = 50000;

    // How long a resumption waits for the store's setup, in real time.
    static constexpr double ResumeSetupWaitSeconds = 10.0;

    // Registers the five defaults with the billing service (client acknowledge off).
    static void Initalize();
    static void Instantate(Pallex::Billing::PrePurchaseRequestDelegate prePurchaseRequest,
                           Pallex::Billing::PurchasedRequestDelegate purchasedRequest,
                           Pallex::Billing::SuccessPurchaseDelegate successPurchase,
                           Pallex::Billing::FailurePurchaseDelegate failurePurchase,
                           Pallex::Billing::RefreshReceiptDelegate refreshReceiptPurchase,
                           bool enableClientAcknowledge);

    // Queries the store's products. Fails at once with a query error while billing has not
    // been initialised.
    static void LoadProduct(Pallex::Billing::QueryRequestDelegate onQueryContext,
                            Pallex::Billing::FailureQueryDelegate onFailureLoadProduct,
                            std::function<void(const Pallex::Billing::ProductList&)> OnLoaded);

    // Starts the purchase of a shop product; the loading overlay is already on.
    static void PurchaseContext(std::shared_ptr<PayProductData> payProductData, Action OncompletedPurchase);

    // The core's defaults.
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
                        Pallex::Billing::PurchaseSuccessTypes purchaseSuccessTypes);
    static void FailurePurchase(const Pallex::Billing::PurchaseError& error);
    static void RefreshReceiptDelegate(const std::shared_ptr<Pallex::Billing::PurchasedProduct>& product,
                                       std::function<void()> refreshReceipt,
                                       std::function<void()> cancelRefreshReceipt);

    // Takes up the store's unfinished purchases; returns at once. Waits for the store's answer
    // to its setup, up to ResumeSetupWaitSeconds (of the frame clock and of wall time); a store
    // that failed its setup or has not answered then answers onCheckResumeFinish(false) with a
    // warning, and a setup that succeeds later takes the purchases up then, with the same
    // actions, unless a later Resume took over. onCheckResumeFinish(false): nothing to resume,
    // or every resumed purchase ended undelivered; onCheckResumeFinish(true): purchases found,
    // and onResumeCompleted follows for the first delivered one; onResumeError: the store
    // could not list them.
    static void Resume(std::function<void(bool)> onCheckResumeFinish, Action onResumeError,
                       Action onResumeCompleted);

    // The purchase error dialog: the text directly followed by "ErrorCode: " and the code.
    static void CreateFailurePrePurchase(const std::string& msg, std::int32_t ErrorCode);
    // The completion dialog (num is not used); none while resuming.
    static host::Task<void> CreatePurchaseCompletedDialog(std::int32_t num,
                                                          std::optional<std::string> productName,
                                                          Action OnTapOk);

    // The master product for a store code: the product being bought, else the first master
    // row of that code; -1 / none when there is none.
    static std::int32_t GetCurrentPuchaseProductId(const std::string& platformProductCode);
    static std::optional<std::string> GetCurrentPuchaseProductName(const std::string& platformProductCode);
    static std::optional<std::string> GetProductCode(const OpenApi::Model::PaymentShopProduct& product);

    // The age and spending-limit conversations; each returns at once.
    static void CreateParentConfimDialog(std::int32_t limitPrice, std::int32_t monthPrice,
                                         std::int32_t purchaseAmount, Action OnTapOk, Action OnTapNG);
    static void CreateOverLimitDialog(std::int32_t limitPrice, std::int32_t monthPrice,
                                      std::int32_t purchaseAmount);
    static void CreateBirthMonthDialog(std::function<void(const std::string&)> OnCompleted,
                                       Action OnCancelled);

    // Whether the billing service has been set up.
    static bool IsServiceInitialized();
    static bool IsResume() { return _isResume; }
    static const std::shared_ptr<PayProductData>& CurrentPayProductData() { return currentPayProductData; }

    // Tests of the base scene: a receipt verification in place of the game server's (none
    // restores it).
    static void SetPurchasedRequestForTests(Pallex::Billing::PurchasedRequestDelegate request);
    static void ResetForTests();

private:
    static host::Task<void> ValidateStep(
        std::shared_ptr<Pallex::Billing::PrePurchaseProduct> product, std::string code,
        std::optional<std::string> birthMonth,
        std::function<void(const std::shared_ptr<Pallex::Billing::PrePurchaseProduct>&)> startPurchase,
        std::function<void(const Pallex::Billing::PurchaseError&)> failurePrePurchase);
    static host::Task<void> VerifyStep(
        std::shared_ptr<Pallex::Billing::PurchasedProduct> purchase,
        std::function<void(const std::shared_ptr<Pallex::Billing::PurchasedProduct>&)> finishPurchase,
        std::function<void(const Pallex::Billing::PurchaseError&)> failurePurchasedRequest);
    static host::Task<void> ResumeAfterSetup(std::function<void(bool)> onCheckResumeFinish,
                                             Action onResumeError, Action onResumeCompleted);
    static void CompletionEvent();
    // A purchase of the resumption ended; delivered or not.
    static void ResumedPurchaseEnded(const std::optional<std::string>& productId, bool delivered);
    static void CloseTopDialog();
    static void OverlayOff();
    static Pallex::ILogger& Logger();
    // The master row behind GetCurrentPuchaseProductId and GetCurrentPuchaseProductName, whose
    // name `caller` the log lines carry; null when there is none.
    static std::shared_ptr<OpenApi::Model::PaymentShopProduct> PurchaseRow(const std::string& caller,
                                                                           const std::string& code);

    static inline Action _oncompletedPurchase;
    static inline Action _onResumeCompleted;
    static inline std::optional<std::string> _currentProductCurrencyCode;
    static inline std::optional<std::string> _currentProductFormattedPrice;
    static inline bool _isResume = false;
    static inline std::shared_ptr<PayProductData> currentPayProductData;

    // The resumption under way: the products of its purchases still running, whether one was
    // delivered, and the base scene's answer for "all ended, none delivered".
    static inline std::multiset<std::string> _resumeRunning;
    static inline bool _resumeDelivered = false;
    static inline std::function<void(bool)> _onResumeAllEnded;
    // Counts the resumptions, so that a late store set-up resumes only for the latest.
    static inline std::uint64_t resumeGeneration_ = 0;
    // Purchase tokens the server answered as delivered before: finished without a completion.
    static inline std::set<std::string> _alreadyDelivered;
    static inline Pallex::Billing::PurchasedRequestDelegate testPurchasedRequest_;
};

}  // namespace Wamelo
