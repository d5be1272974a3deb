#include "game/shop/BillingManager.h"

#include <utility>

#include "framework/billing/BillingService.h"
#include "framework/core/Logger.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace B = Pallex::Billing;

namespace {

constexpr std::int32_t kMsgBuyError = 10190;

Pallex::ILogger& Log() { return Pallex::Logger::Get<BillingManager>(); }

void HideLoading() {
    if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(false, true);
}

host::Task<void> Verify(std::shared_ptr<B::PurchasedProduct> purchase, std::int32_t masterId,
                        std::function<void(const std::shared_ptr<B::PurchasedProduct>&)> finishPurchase,
                        std::function<void(const B::PurchaseError&)> failurePurchasedRequest,
                        std::function<void(const std::string&, std::int32_t)> showError) {
    const std::optional<std::string> id = purchase->Id();
    // While resuming the store product's price is not known: both stay null.
    // Named before the wait: a temporary in the awaited expression may be destroyed twice.
    auto verifying = APIServer::PaymentShopVerifyReceipt(masterId, purchase->Receipt(),
                                                         purchase->TransactionId(), purchase->Signature(),
                                                         purchase->SignedData(), std::nullopt, std::nullopt);
    const std::int32_t result = co_await verifying;
    switch (result) {
        case 1:
            finishPurchase(purchase);
            APIItemManager::UpdateUserData();
            break;
        case 2:
            failurePurchasedRequest(B::PurchaseError::FailedOnPurchasedRequest(id, "Invalid receipt"));
            showError("Invalid receipt", 2);
            break;
        case 3:
            failurePurchasedRequest(B::PurchaseError::FailedOnPlatformPurchase(id, "Platform Error"));
            showError("Platform Error", 3);
            break;
        case 4:
            failurePurchasedRequest(B::PurchaseError::FailedOnPlatformPurchase(id, "Already bought"));
            showError("Already bought", 4);
            break;
        default:
            // An HTTP error has already shown its dialog and gone back to the title; the
            // purchase stays with the store for the next resumption.
            failurePurchasedRequest(B::PurchaseError::FailedOnPurchasedRequest(
                id, "PaymentShopVerifyReceipt: result " + std::to_string(result)));
            break;
    }
}

}  // namespace

void BillingManager::Initalize() {
    B::BillingService::Instance().Initialize(
        &PaymentShopValidate,
        [](const auto& purchase, auto finish, auto fail) {
            if (testPurchasedRequest_)
                testPurchasedRequest_(purchase, std::move(finish), std::move(fail));
            else
                PaymentShopVerifyReceipt(purchase, std::move(finish), std::move(fail));
        },
        &GetItem, &FailurePurchase,
        [](const auto&, std::function<void()> refreshReceipt, auto) { refreshReceipt(); }, false);
}

bool BillingManager::IsServiceInitialized() { return B::BillingService::Instance().IsInitialized(); }

void BillingManager::Resume(CheckResumeFinish onCheckResumeFinish, Action onResumeError,
                            Action onResumeCompleted) {
    _isResume = true;
    auto& service = B::BillingService::Instance();
    // Without billing there is nothing the store could hold.
    if (!service.IsBillingSupported()) {
        if (onCheckResumeFinish) onCheckResumeFinish(false);
        return;
    }
    service.Resume(
        [onCheckResumeFinish, onResumeCompleted](
            const B::PurchasedProductList& products,
            std::function<void(const B::PurchasedProductList&)> resumeExecute) {
            if (products.empty()) {
                if (onCheckResumeFinish) onCheckResumeFinish(false);
                return;
            }
            if (onCheckResumeFinish) onCheckResumeFinish(true);
            for (const auto& product : products)
                Log().Warn("Resume Product" + (product ? product->Id().value_or("") : std::string()));
            _onResumeCompleted = onResumeCompleted;
            resumeExecute(products);
        },
        [onResumeError](const B::ResumeError& error) {
            host::Log::Error("Resume Error" + error.Message().value_or(""));
            if (onResumeError) onResumeError();
        });
}

std::int32_t BillingManager::GetCurrentPuchaseProductId(const std::string& platformProductCode) {
    const auto products = WameloMasterData::PaymentShopProduct();
    if (products) {
        for (const auto& row : *products) {
            if (row && row->ProductCodeAndroid() == platformProductCode) return row->Id();
        }
    }
    Log().Error("GetCurrentPuchaseProductId: Cannot find in masterdata. " + platformProductCode);
    return -1;
}

void BillingManager::PaymentShopValidate(const std::shared_ptr<B::PrePurchaseProduct>& product,
                                         std::function<void(const std::shared_ptr<B::PrePurchaseProduct>&)>,
                                         std::function<void(const B::PurchaseError&)> failurePrePurchase) {
    // Purchases start from the shop's product tiles, which bring their own validation with
    // the player's age and limits; until then no purchase is started.
    const std::optional<std::string> id = product ? product->Id() : std::nullopt;
    failurePrePurchase(B::PurchaseError::InvalidOperation(id, "PaymentShopValidate: purchases are not open"));
}

void BillingManager::PaymentShopVerifyReceipt(
    const std::shared_ptr<B::PurchasedProduct>& purchasedProduct,
    std::function<void(const std::shared_ptr<B::PurchasedProduct>&)> finishPurchase,
    std::function<void(const B::PurchaseError&)> failurePurchasedRequest) {
    const std::string code = purchasedProduct ? purchasedProduct->Id().value_or("") : std::string();
    const std::int32_t masterId = GetCurrentPuchaseProductId(code);
    if (masterId < 0) {
        const std::string text =
            "PaymentShopVerifyReceipt: cannot get product id from platform product code. " + code;
        Log().Error(text);
        failurePurchasedRequest(B::PurchaseError::FailedOnPurchasedRequest(code, text));
        return;
    }
    host::Forget(Verify(purchasedProduct, masterId, std::move(finishPurchase),
                        std::move(failurePurchasedRequest), &CreateFailurePrePurchase));
}

void BillingManager::GetItem(const std::shared_ptr<B::Product>& product,
                             const std::shared_ptr<B::PurchasedProduct>& purchasedProduct,
                             B::PurchaseSuccessTypes type) {
    HideLoading();
    switch (type) {
        case B::PurchaseSuccessTypes::NoPurchases:
            CreateFailurePrePurchase("NoPurchases", ErrorCodeNoBillingInformation);
            break;
        case B::PurchaseSuccessTypes::Pending:
            DialogManager::Close(nullptr);
            host::Forget(DialogManager::CreateCommonDialogOk(10150, 10152));
            break;
        case B::PurchaseSuccessTypes::Normal:
            if (!product && !purchasedProduct) {
                CreateFailurePrePurchase("Purchased product information does not exist",
                                         ErrorCodePurchasedProductNotExist);
                break;
            }
            DialogManager::Close(nullptr);
            if (_isResume) {
                // Resumed purchases show no dialog of their own: the base scene shows one.
                OnCompletedEvent();
            } else {
                host::Forget(DialogManager::CreateCommonDialogOk(10150, 10151, [] { OnCompletedEvent(); }));
            }
            APIItemManager::UpdateUserData();
            break;
    }
}

void BillingManager::OnCompletedEvent() {
    DialogManager::Close(nullptr);
    if (auto done = std::exchange(_onResumeCompleted, nullptr)) done();
}

void BillingManager::FailurePurchase(const B::PurchaseError& error) {
    HideLoading();
    DialogManager::Close(nullptr);
    if (error.IsCancelled())
        Log().Warn("Cancelled");
    else if (error.IsBillingNotSupported())
        Log().Warn("BillingNotSupported");
    else
        Log().Error(error.ToString());
}

void BillingManager::CreateFailurePrePurchase(const std::string& msg, std::int32_t errorCode) {
    Log().Debug(msg);
    HideLoading();
    host::Forget(
        DialogManager::CreateCommonDialogOk(kMsgBuyError, msg + "ErrorCode: " + std::to_string(errorCode)));
}

void BillingManager::SetPurchasedRequestForTests(B::PurchasedRequestDelegate request) {
    testPurchasedRequest_ = std::move(request);
}

void BillingManager::ResetForTests() {
    _isResume = false;
    _onResumeCompleted = nullptr;
    testPurchasedRequest_ = nullptr;
}

}  // namespace Wamelo
