/*
 * Carries a store purchase from the player's tap to its outcome, and takes up purchases left
 * unfinished by earlier runs. Initalize hands static functions to the billing service, which calls
 * back into them: PaymentShopValidate before the store is opened, PaymentShopVerifyReceipt once
 * the store has a receipt, then GetItem or FailurePurchase for the outcome. All of them share
 * static state: the product being bought, the completion action, the resume flag and the set of
 * resumed products still running. PurchaseContext and Resume set that state up, and the outcomes
 * clear it. Initalize has to run before products are loaded.
 */
#include "game/shop/BillingManager.h"

#include <exception>
#include <utility>
#include <vector>

#include "framework/billing/BillingService.h"
#include "framework/billing/PurchaseContext.h"
#include "framework/billing/QueryContext.h"
#include "framework/core/Logger.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/AdManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "game/shop/ShopHeader.h"
#include "game/shop/ShopProducts.h"
#include "game/shop/ShopText.h"
#include "host/engine/Clock.h"
#include "host/engine/Deadline.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace Billing = Pallex::Billing;

namespace {

// The text of a type that defines none of its own: its full name.
constexpr const char* kPrePurchaseProductText = "Pallex.Billing.PrePurchaseProduct";

// Gives the enumerator's name for the log lines. A value outside the listed ones falls out of the
// switch and is written as its number, so a kind of 42 gives "42".
std::string KindName(Billing::PurchasedResponseKind kind) {
    switch (kind) {
        case Billing::PurchasedResponseKind::Unknown:
            return "Unknown";
        case Billing::PurchasedResponseKind::ProcessedSuccessfully:
            return "ProcessedSuccessfully";
        case Billing::PurchasedResponseKind::AlreadyProcessed:
            return "AlreadyProcessed";
        case Billing::PurchasedResponseKind::InvalidParam:
            return "InvalidParam";
        case Billing::PurchasedResponseKind::InvalidReceipt:
            return "InvalidReceipt";
        case Billing::PurchasedResponseKind::FailedToConnectToAppStore:
            return "FailedToConnectToAppStore";
        case Billing::PurchasedResponseKind::InvalidProductId:
            return "InvalidProductId";
        case Billing::PurchasedResponseKind::ReceiptOutOfDate:
            return "ReceiptOutOfDate";
        case Billing::PurchasedResponseKind::UnexpectedValidastionError:
            return "UnexpectedValidastionError";
        case Billing::PurchasedResponseKind::ContentDeliverFailed:
            return "ContentDeliverFailed";
    }
    return std::to_string(static_cast<int>(kind));
}

using ShopText::Fill;

// Turns an absent value into an empty string, so callers cannot tell a missing id or name from an
// empty one.
std::string Text(const std::optional<std::string>& value) { return value.value_or(""); }

// What a server call answered: a result code, or nothing (the call ended without an answer).
using Answer = std::optional<std::int32_t>;

// Result codes at or above this are HTTP statuses: the hub has shown its own dialog.
constexpr std::int32_t kFirstHttpStatus = 100;

}  // namespace

Pallex::ILogger& BillingManager::Logger() {
    static Pallex::ILogger& logger = Pallex::Logger::Get("BillingManager");
    return logger;
}

void BillingManager::CloseTopDialog() {
    // While resuming no shop is open: closing would take another outcome's error dialog.
    if (_isResume) return;
    DialogManager::Close(nullptr);
}

void BillingManager::OverlayOff() { LoadingScreen::Instance()->SwitchScreen(false, true); }

// The argument order decides which callback serves which phase: validation, verification, success,
// failure and receipt refresh. The last argument turns client acknowledgement off.
void BillingManager::Initalize() {
    Instantate(PaymentShopValidate, PaymentShopVerifyReceipt, GetItem, FailurePurchase,
               RefreshReceiptDelegate, false);
}

void BillingManager::Instantate(Billing::PrePurchaseRequestDelegate prePurchaseRequest,
                                Billing::PurchasedRequestDelegate purchasedRequest,
                                Billing::SuccessPurchaseDelegate successPurchase,
                                Billing::FailurePurchaseDelegate failurePurchase,
                                Billing::RefreshReceiptDelegate refreshReceiptPurchase,
                                bool enableClientAcknowledge) {
    Billing::BillingService::Instance().Initialize(
        std::move(prePurchaseRequest), std::move(purchasedRequest), std::move(successPurchase),
        std::move(failurePurchase), std::move(refreshReceiptPurchase), enableClientAcknowledge);
}

// Reports through exactly one path when the service is not initialised: the error is logged, the
// failure callback runs before this method returns, and no query is started.
void BillingManager::LoadProduct(Billing::QueryRequestDelegate onQueryContext,
                                 Billing::FailureQueryDelegate onFailureLoadProduct,
                                 std::function<void(const Billing::ProductList&)> OnLoaded) {
    // The service drops a query made before it is initialised without a word; the caller's
    // store step would wait for ever.
    if (!Billing::BillingService::Instance().IsInitialized()) {
        Logger().Error(Billing::BillingService::NotInitializedMessage);
        if (onFailureLoadProduct)
            onFailureLoadProduct(
                Billing::QueryError(std::string(Billing::BillingService::NotInitializedMessage)));
        return;
    }
    // The callbacks are moved into the query, so it owns them once this method returns. The loaded
    // callback is wrapped because the caller may pass an empty function, and calling an empty
    // std::function throws.
    Billing::QueryContext(
        std::move(onQueryContext),
        [OnLoaded = std::move(OnLoaded)](const Billing::ProductList& products) {
            if (OnLoaded) OnLoaded(products);
        },
        std::move(onFailureLoadProduct))
        .Execute();
}

// Stores everything the later callbacks read, then starts the store purchase. The state has to be
// complete before Execute, because validation looks up currentPayProductData and the outcomes read
// _isResume and _oncompletedPurchase. Starting a purchase replaces the product and the completion
// action of the one before it.
void BillingManager::PurchaseContext(std::shared_ptr<PayProductData> payProductData,
                                     Action OncompletedPurchase) {
    currentPayProductData = std::move(payProductData);
    std::shared_ptr<Billing::Product> product =
        currentPayProductData ? currentPayProductData->PallexBillingProduct : nullptr;
    // A purchase begun by the player is not a resumed one; a flag left over from start-up would
    // suppress its dialog closing and its completion dialog.
    _isResume = false;
    _oncompletedPurchase = std::move(OncompletedPurchase);
    // Kept apart from the product because VerifyStep sends both values with the receipt. Both are
    // empty when there is no store product, and also for a resumed purchase, since Resume clears
    // them.
    _currentProductCurrencyCode = product ? product->CurrencyCode() : std::nullopt;
    _currentProductFormattedPrice = product ? product->FormattedPrice() : std::nullopt;
    // The product pointer is moved away here, so the currency and price have to be read before
    // this line.
    Billing::PurchaseContext(std::move(product)).Execute();
}

// Returns the master data id for a store product code, or -1 when no row matches. ValidateStep and
// VerifyStep take a negative id as a reason to end the purchase before any server call.
std::int32_t BillingManager::GetCurrentPuchaseProductId(const std::string& code) {
    const auto row = PurchaseRow("GetCurrentPuchaseProductId", code);
    return row ? row->Id() : -1;
}

std::optional<std::string> BillingManager::GetCurrentPuchaseProductName(const std::string& code) {
    const auto row = PurchaseRow("GetCurrentPuchaseProductName", code);
    return row ? row->Name() : std::nullopt;
}

// Finds the row in two steps: first the product being bought, if its code matches, then the whole
// master data. The second step is what serves a resumed purchase, for which no product has been
// chosen in the shop. The caller's name is used only in the log lines.
std::shared_ptr<OpenApi::Model::PaymentShopProduct> BillingManager::PurchaseRow(const std::string& caller,
                                                                                const std::string& code) {
    if (currentPayProductData && currentPayProductData->ProductCode() == code) {
        Logger().Debug(caller + ": " + code + " -> " + std::to_string(currentPayProductData->Id()) + ":" +
                       Text(currentPayProductData->Name()));
        return currentPayProductData->product;
    }
    // Neither case ends the lookup. A current product with another code is logged as an error,
    // while having none is only a warning, as it is normal for a resumed purchase.
    if (currentPayProductData)
        Logger().Error(caller + ": ProductCode is wrong. (" + code + ")");
    else
        Logger().Warn(caller + ": currentPayProductData is null. (" + code + ")");
    const auto products = WameloMasterData::PaymentShopProduct();
    for (const auto& row : *products)
        if (row && row->ProductCodeAndroid() == code) return row;
    Logger().Error(caller + ": Cannot find in masterdata. " + code);
    return nullptr;
}

// Reads the same field that PurchaseRow compares with, so a code taken from here can be found
// again by that lookup.
std::optional<std::string> BillingManager::GetProductCode(const OpenApi::Model::PaymentShopProduct& product) {
    return product.ProductCodeAndroid();
}

// Validation.

void BillingManager::PaymentShopValidate(
    const std::shared_ptr<Billing::PrePurchaseProduct>& product,
    std::function<void(const std::shared_ptr<Billing::PrePurchaseProduct>&)> startPurchase,
    std::function<void(const Billing::PurchaseError&)> failurePrePurchase) {
    Logger().Debug(std::string("PaymentShopValidate: start....  product=") + kPrePurchaseProductText);
    // A null product gives an empty code, which then goes through the ordinary lookup in
    // ValidateStep.
    const std::string code = product ? Text(product->Id()) : "";
    // The first pass carries no birth month. ValidateStep takes its arguments by value because it
    // goes on after this method, and the references passed to it, are gone.
    host::Forget(
        ValidateStep(product, code, std::nullopt, std::move(startPurchase), std::move(failurePrePurchase)));
    ShopHeader::UpdateMainHeader();
}

// Asks the server whether the purchase may go ahead and turns its answer into one of three
// courses: start the store purchase, end it with a failure, or ask the player first. Each course
// has to end in startPurchase or failurePrePurchase, since the billing service is waiting for one
// of them. A birth month is present only when the step is repeated after the player entered one.
host::Task<void> BillingManager::ValidateStep(
    std::shared_ptr<Billing::PrePurchaseProduct> product, std::string code,
    std::optional<std::string> birthMonth,
    std::function<void(const std::shared_ptr<Billing::PrePurchaseProduct>&)> startPurchase,
    std::function<void(const Billing::PurchaseError&)> failurePrePurchase) {
    const std::int32_t masterId = GetCurrentPuchaseProductId(code);
    if (masterId < 0) {
        const std::string text =
            "PaymentShopValidate:ShopValidate: Purchase product information does not exist. " + code;
        // The failure is reported before the error dialog is opened. FailurePurchase closes the
        // top dialog, so in the opposite order it would take this message away.
        failurePrePurchase(Billing::PurchaseError::InvalidOperation(code, text));
        CreateFailurePrePurchase(text, ErrorCodePurchasedProductNotExist);
        co_return;
    }
    // The overlay covers the wait for the server and stays up when the store purchase starts
    // directly; GetItem or FailurePurchase takes it down at the end. Branches that open a dialog
    // have to remove it themselves.
    LoadingScreen::Instance()->SwitchScreen(true, true);
    Answer result;
    try {
        // Named before the wait: a temporary in the awaited expression may be destroyed twice.
        auto validating = APIServer::PaymentShopValidate(masterId, birthMonth);
        result = co_await validating;
    } catch (const std::exception& e) {
        Logger().Error(std::string("PaymentShopValidate:ShopValidate: no answer: ") + e.what());
    }
    // An exception leaves the result empty, so a call that threw and a call that gave no code both
    // end here. The overlay goes down and the purchase fails without a dialog from this step.
    if (!result) {
        OverlayOff();
        failurePrePurchase(Billing::PurchaseError::InvalidOperation(code, "Validation not answered"));
        co_return;
    }
    Logger().Debug("PaymentShopValidate:ShopValidate: Result:" + std::to_string(*result));
    // A birth month the player has just registered tells what the login could not: the server
    // answers a limit only for a minor, who is asked for a guardian's consent from now on.
    if (birthMonth && (*result == 1 || *result == 3)) APIServer::IsUnderage = APIServer::LimitPrice > 0;
    // Ends the purchase, then shows the error, in the order the failure's dialog closing requires.
    // The lambda captures by reference, so it may be called only while this coroutine runs; the
    // dialog callbacks below copy what they need because they run later.
    const auto fail = [&](const char* text, std::int32_t errorCode) {
        failurePrePurchase(Billing::PurchaseError::InvalidOperation(code, text));
        CreateFailurePrePurchase(text, errorCode);
    };
    switch (*result) {
        case 1: {
            Logger().Debug(std::string("PaymentShopValidate:ShopValidate: PayStart:") +
                           kPrePurchaseProductText);
            // Consent is needed only when both conditions hold. An underage player without a
            // limit, LimitPrice being 0, goes straight to the store like an adult.
            if (APIServer::IsUnderage && APIServer::LimitPrice > 0) {
                // The overlay makes way for the consent dialog. Nothing has been started at this
                // point: the purchase waits until one of the two buttons is pressed.
                OverlayOff();
                CreateParentConfimDialog(
                    APIServer::LimitPrice, APIServer::MonthPrice, APIServer::PurchaseAmount,
                    [product, startPurchase] {
                        SoundManager::PlaySe(SoundManager::WameloSE::OK);
                        CloseTopDialog();
                        // The overlay removed for the dialog is put back before the store purchase
                        // starts, so that this path continues in the same state as the one without
                        // consent.
                        LoadingScreen::Instance()->SwitchScreen(true, true);
                        startPurchase(product);
                    },
                    [code, failurePrePurchase] {
                        SoundManager::PlaySe(SoundManager::WameloSE::NG);
                        CloseTopDialog();
                        // Declining has to be reported as a failure too, otherwise the billing
                        // service would go on waiting for an answer to the validation.
                        failurePrePurchase(Billing::PurchaseError::InvalidOperation(code, "Underage Cancel"));
                    });
            } else {
                startPurchase(product);
            }
            break;
        }
        case 2:
            fail("Out of stock", 2);
            break;
        case 3:
            // The purchase ends first, so that the failure's close leaves the notice open.
            failurePrePurchase(Billing::PurchaseError::InvalidOperation(code, "OverLimit"));
            // The three amounts are read from APIServer after the validation was answered, so the
            // notice shows the figures that belong to this answer.
            CreateOverLimitDialog(APIServer::LimitPrice, APIServer::MonthPrice, APIServer::PurchaseAmount);
            OverlayOff();
            break;
        case 4:
            fail("Non existent product", 4);
            break;
        case 5:
            fail("Possession Limit", 5);
            break;
        case 6:
            // The server needs a birth month first. The purchase stays undecided while the dialog
            // is open: registering runs this step again with the month, cancelling ends it. Should
            // the repeated call answer 6 again, the dialog opens again.
            OverlayOff();
            CreateBirthMonthDialog(
                [product, code, startPurchase, failurePrePurchase](const std::string& month) {
                    CloseTopDialog();
                    // The repeated step looks the product up and calls the server afresh, so the
                    // overlay comes back and the new answer alone decides, whether 1, 3 or another
                    // code.
                    host::Forget(ValidateStep(product, code, month, startPurchase, failurePrePurchase));
                },
                [code, failurePrePurchase] {
                    SoundManager::PlaySe(SoundManager::WameloSE::NG);
                    CloseTopDialog();
                    failurePrePurchase(
                        Billing::PurchaseError::InvalidOperation(code, "BirthMonth Cancelled"));
                });
            break;
        default:
            // An HTTP status (the hub has shown its dialog) or a code this game does not know.
            OverlayOff();
            failurePrePurchase(Billing::PurchaseError::InvalidOperation(
                code, "PaymentShopValidate:ShopValidate: unexpected result " + std::to_string(*result)));
            break;
    }
}

// Verification.

void BillingManager::PaymentShopVerifyReceipt(
    const std::shared_ptr<Billing::PurchasedProduct>& purchasedProduct,
    std::function<void(const std::shared_ptr<Billing::PurchasedProduct>&)> finishPurchase,
    std::function<void(const Billing::PurchaseError&)> failurePurchasedRequest) {
    // A test can take the server's place here. When a request is set, it receives both callbacks
    // and VerifyStep does not run, so the test has to call one of them itself.
    if (testPurchasedRequest_) {
        testPurchasedRequest_(purchasedProduct, std::move(finishPurchase),
                              std::move(failurePurchasedRequest));
        return;
    }
    host::Forget(VerifyStep(purchasedProduct, std::move(finishPurchase), std::move(failurePurchasedRequest)));
}

// Sends the receipt to the server and finishes the store purchase only on an answer of 1 or 4. Any
// other outcome reports a failure and leaves finishPurchase uncalled, so that a paid purchase is
// not closed in the store before its content was granted.
host::Task<void> BillingManager::VerifyStep(
    std::shared_ptr<Billing::PurchasedProduct> purchase,
    std::function<void(const std::shared_ptr<Billing::PurchasedProduct>&)> finishPurchase,
    std::function<void(const Billing::PurchaseError&)> failurePurchasedRequest) {
    const std::string id = purchase ? Text(purchase->Id()) : "";
    const std::int32_t masterId = GetCurrentPuchaseProductId(id);
    // Without a master data id the server cannot be asked. The failure leaves the purchase
    // unfinished, so it can be submitted again in a later resumption.
    if (masterId < 0) {
        const std::string text =
            "PaymentShopVerifyReceipt: cannot get product id from platform product code. " + id;
        Logger().Error(text);
        failurePurchasedRequest(Billing::PurchaseError::FailedOnPurchasedRequest(id, text));
        co_return;
    }
    Answer result;
    try {
        // The currency and formatted price come from the static fields, not from the purchase.
        // They are empty for a resumed purchase, as the store product they were read from is no
        // longer at hand.
        auto verifying = APIServer::PaymentShopVerifyReceipt(
            masterId, purchase->Receipt(), purchase->TransactionId(), purchase->Signature(),
            purchase->SignedData(), _currentProductCurrencyCode, _currentProductFormattedPrice);
        result = co_await verifying;
    } catch (const std::exception& e) {
        Logger().Error(std::string("PaymentShopVerifyReceipt: no answer: ") + e.what());
    }
    if (result) Logger().Debug("PaymentShopVerifyReceipt: Result:" + std::to_string(*result));
    // A missing answer becomes -1, which matches no case and so shares the path of an unknown
    // code.
    switch (result.value_or(-1)) {
        case 1:
            finishPurchase(purchase);
            APIItemManager::UpdateUserData();
            ShopHeader::UpdateMainHeader();
            co_return;
        case 2:
            // As in validation, the failure comes first and the dialog second, because
            // FailurePurchase closes whatever dialog is on top.
            failurePurchasedRequest(Billing::PurchaseError::FailedOnPurchasedRequest(id, "Invalid receipt"));
            CreateFailurePrePurchase("Invalid receipt", 2);
            co_return;
        case 3:
            failurePurchasedRequest(Billing::PurchaseError::FailedOnPlatformPurchase(id, "Platform Error"));
            CreateFailurePrePurchase("Platform Error", 3);
            co_return;
        case 4:
            // Delivered before: the store's purchase is finished, nothing is granted again and
            // its consume ends the purchase without a completion.
            if (purchase->PurchaseToken()) _alreadyDelivered.insert(*purchase->PurchaseToken());
            // The token has to be in _alreadyDelivered before this call, since GetItem looks for
            // it when the finished purchase comes back as a success.
            finishPurchase(purchase);
            CreateFailurePrePurchase("Already bought", 4);
            co_return;
        default:
            break;
    }
    // Not verified: the purchase stays in the store, for a later resumption to submit again.
    OverlayOff();
    failurePurchasedRequest(Billing::PurchaseError::FailedOnPurchasedRequest(
        id,
        result ? "Unexpected verification result " + std::to_string(*result) : "Verification not answered",
        Billing::PurchasedResponseKind::Unknown));
    // The player is told that the purchase is on hold only if nothing else was shown. No answer or
    // a code such as 9 opens the dialog; a status such as 503 does not, as the hub has already
    // reported it.
    if (!result || *result < kFirstHttpStatus)
        host::Forget(DialogManager::CreateCommonDialogOk(_msgBuy, _msgOnhold));
}

// Outcomes.

void BillingManager::GetItem(const std::shared_ptr<Billing::Product>& product,
                             const std::shared_ptr<Billing::PurchasedProduct>& purchasedProduct,
                             Billing::PurchaseSuccessTypes purchaseSuccessTypes) {
    // Every success type passes through here first, so the overlay and the price data of the
    // finished purchase are gone before the cases part.
    OverlayOff();
    _currentProductCurrencyCode.reset();
    _currentProductFormattedPrice.reset();
    // Either argument may be null. The store product is preferred, and the purchased product
    // supplies the id when there is none.
    const std::optional<std::string> id =
        product ? product->Id() : (purchasedProduct ? purchasedProduct->Id() : std::nullopt);

    // Erasing tests and clears the mark in one step: it returns 1 for a token that VerifyStep
    // recorded on answer 4 and 0 for any other. The mark therefore counts once.
    if (purchasedProduct && purchasedProduct->PurchaseToken() &&
        _alreadyDelivered.erase(*purchasedProduct->PurchaseToken()) > 0) {
        // Its error dialog stays; nothing was delivered by this purchase.
        _oncompletedPurchase = nullptr;
        currentPayProductData.reset();
        // For a resumed purchase this still counts as an ending, but not as a delivery, so the
        // base scene is not left waiting for it.
        if (_isResume) ResumedPurchaseEnded(id, false);
        return;
    }

    switch (purchaseSuccessTypes) {
        case Billing::PurchaseSuccessTypes::NoPurchases:
            // In the cases without a delivery the completion action is dropped before any dialog
            // opens, so that it cannot run for a later purchase.
            _oncompletedPurchase = nullptr;
            CreateFailurePrePurchase("NoPurchases", ErrorCodeNoBillingInformation);
            OverlayOff();
            return;
        case Billing::PurchaseSuccessTypes::Pending:
            _oncompletedPurchase = nullptr;
            // The store has accepted the purchase but not completed it. The shop dialog gives way
            // to the on-hold message, and nothing is granted here.
            CloseTopDialog();
            host::Forget(DialogManager::CreateCommonDialogOk(_msgBuy, _msgOnhold));
            OverlayOff();
            return;
        case Billing::PurchaseSuccessTypes::Normal:
            break;
        default:
            return;
    }
    if (!product && !purchasedProduct) {
        _oncompletedPurchase = nullptr;
        CreateFailurePrePurchase("Purchased product information does not exist",
                                 ErrorCodePurchasedProductNotExist);
        return;
    }
    // Copied before the completion, because the actions it runs belong to the callers and may
    // start a purchase or a resumption, both of which change _isResume.
    const bool resumed = _isResume;
    // The name is looked up while the arguments are evaluated, which has to happen before the
    // coroutine resets currentPayProductData.
    host::Forget(CreatePurchaseCompletedDialog(0, GetCurrentPuchaseProductName(Text(id)), CompletionEvent));
    // Attribution needs the price and currency of the store product, so a success that brings only
    // the purchased product sends no event.
    if (product)
        AdManager::Instance()->SendAttributionEventPurchase(
            Text(product->Price()), Text(product->Type()), Text(product->Id()), Text(product->CurrencyCode()),
            Text(APIServer::PlayerId));
    // The diff was merged when the verification answered; only the header follows it.
    ShopHeader::UpdateMainHeader();
    if (resumed) ResumedPurchaseEnded(id, true);
}

// Completes a delivered purchase in one of two ways. In the shop it shows the product name and
// leaves OnTapOk to the dialog's button; for a resumed purchase it runs OnTapOk at once without a
// dialog.
host::Task<void> BillingManager::CreatePurchaseCompletedDialog(std::int32_t,
                                                               std::optional<std::string> productName,
                                                               Action OnTapOk) {
    CloseTopDialog();
    if (_isResume) {
        if (OnTapOk) OnTapOk();
    } else {
        const std::string text = Fill(WameloMasterData::GetMessage(_msgBuyCompleted), {Text(productName)});
        // Named before the wait: g++ 12 destroys temporaries of an awaited call twice.
        Action onOk = OnTapOk ? OnTapOk : Action([] {});
        auto completion = DialogManager::CreateCommonDialogOk(_msgBuy, text, onOk);
        co_await completion;
        ShopHeader::UpdateMainHeader();
        OverlayOff();
    }
    currentPayProductData.reset();
}

// Runs the waiting actions of the shop and of the resumption, each at most once. The exchange
// empties the field before the call, so an action that starts another purchase can store a new one
// without losing it. With several resumed purchases, the first one delivered uses up the resume
// action.
void BillingManager::CompletionEvent() {
    CloseTopDialog();
    if (auto completed = std::exchange(_oncompletedPurchase, nullptr)) completed();
    if (auto resumed = std::exchange(_onResumeCompleted, nullptr)) resumed();
}

// Shows an error with its code. It neither reports a failure to the billing service nor closes a
// dialog, so callers with a purchase still open have to end it first.
void BillingManager::CreateFailurePrePurchase(const std::string& msg, std::int32_t ErrorCode) {
    Logger().Debug(msg);
    OverlayOff();
    host::Forget(
        DialogManager::CreateCommonDialogOk(_msgBuyError, msg + "ErrorCode: " + std::to_string(ErrorCode)));
}

// The common end of every failed purchase, whichever phase it failed in. It only cleans up and
// logs; a message for the player is opened by the caller after reporting the failure, since a
// dialog opened earlier would be closed here.
void BillingManager::FailurePurchase(const Billing::PurchaseError& error) {
    OverlayOff();
    CloseTopDialog();
    const std::string kind = KindName(error.PurchasedResponseKind());
    const bool outOfDate = error.PurchasedResponseKind() == Billing::PurchasedResponseKind::ReceiptOutOfDate;
    // The first matching test decides what is logged, so the order matters if an error answers yes
    // to more than one. The branches differ only in their log lines; the clean-up below applies to
    // all of them.
    if (error.IsCancelled()) {
        Logger().Warn("Cancelled");
    } else if (error.IsBillingNotSupported()) {
        Logger().Warn("BillingNotSupported");
    } else if (error.IsFailedOnPlatformPurchase()) {
        Logger().Error("IsFailedOnPlatformPurchase");
    } else if (error.IsFailedOnPrePurchase()) {
        Logger().Error("FailedOnPrePurchase");
    } else if (error.IsDeferredOnPlatformPurchase()) {
        Logger().Error("DeferredPurchase");
    } else if (error.IsMaintenanceAppServer()) {
        Logger().Warn("IsMaintenanceAppServer");
    } else if (error.IsFailedOnPurchasedRequest()) {
        Logger().Debug("IsFailedOnPurchasedRequest. PurchasedResponseKind:" + kind);
        if (outOfDate) Logger().Error("IsFailedOnPurchasedRequest");
    } else if (error.IsFailedOnPlatformFinishPurchase()) {
        Logger().Error("IsFailedOnPurchasedRequest. PurchasedResponseKind:" + kind);
        if (outOfDate) Logger().Error("IsFailedOnPlatformFinishPurchase");
    } else if (error.IsFailedOnRefreshReceipt()) {
        Logger().Error("IsFailedOnRefreshReceipt.");
    } else if (error.IsFailedIAPPromoProduct()) {
        Logger().Error("IsFailedIAPPromoProduct.");
    } else if (error.IsInvalidOperation()) {
        Logger().Error("IsInvalidOperation");
    } else if (error.IsCanceledByAppPausing()) {
        Logger().Error("Canceled By App Pausing: " + Text(error.Message()));
    } else {
        Logger().Error("Unknown error");
        Logger().Error(kind);
    }
    // No later completion may run the action of a purchase that ended here.
    _oncompletedPurchase = nullptr;
    // Uses the product id carried by the error, as a resumed purchase has no current product to
    // take it from.
    if (_isResume) ResumedPurchaseEnded(error.ProductId(), false);
}

// The refresh starts at once, without asking the player.
void BillingManager::RefreshReceiptDelegate(const std::shared_ptr<Billing::PurchasedProduct>&,
                                            std::function<void()> refreshReceipt, std::function<void()>) {
    if (refreshReceipt) refreshReceipt();
}

// Resumption.

void BillingManager::Resume(std::function<void(bool)> onCheckResumeFinish, Action onResumeError,
                            Action onResumeCompleted) {
    // Price data of an earlier shop purchase must not be sent with the receipts of resumed ones.
    _currentProductCurrencyCode.reset();
    _currentProductFormattedPrice.reset();
    // Set before the work starts, since the outcomes read it to leave dialogs alone and to count
    // the purchases. It stays set until PurchaseContext starts a purchase from the shop.
    _isResume = true;
    ++resumeGeneration_;
    host::Forget(ResumeAfterSetup(std::move(onCheckResumeFinish), std::move(onResumeError),
                                  std::move(onResumeCompleted)));
}

host::Task<void> BillingManager::ResumeAfterSetup(std::function<void(bool)> onCheckResumeFinish,
                                                  Action onResumeError, Action onResumeCompleted) {
    auto& service = Billing::BillingService::Instance();
    // The wait ends with the store's answer to its set-up, either way. Without one it ends
    // only once it has lasted in wall time as well as on the frame clock: the store answers
    // on its own thread, in wall time.
    const host::Deadline until(ResumeSetupWaitSeconds);
    // The service is captured by reference because it is the shared instance; the deadline is
    // copied into the predicate.
    std::function<bool()> answeredOrLate = [&service, until] {
        return service.IsSetupAnswered() || until.Passed();
    };
    auto setup = host::WaitUntilAsync(answeredOrLate);
    co_await setup;
    if (!service.IsBillingSupported()) {
        // The base scene goes on without it; a set-up that succeeds later in this start still
        // takes the purchases up, and one that never does leaves them to the next start.
        if (service.IsSetupAnswered())
            Logger().Warn(
                "Resume: the store's set-up failed; its unfinished purchases are taken up once it is set "
                "up.");
        else
            Logger().Warn(
                "Resume: the store is not set up yet; its unfinished purchases are taken up once it is.");
        // This first answer lets the caller continue, but it need not be the last: if the set-up
        // succeeds later, the same callback is called again with true or false. The caller has to
        // accept repeated calls.
        if (onCheckResumeFinish) onCheckResumeFinish(false);
        // Resume raises the number on each call. If 1 is kept here and a new call makes the field
        // 2, the wait below ends although the store is not set up, and this resumption stops
        // without touching the purchases.
        const std::uint64_t generation = resumeGeneration_;
        std::function<bool()> setUp = [&service, generation] {
            return service.IsBillingSupported() || generation != resumeGeneration_;
        };
        auto late = host::WaitUntilAsync(setUp);
        co_await late;
        // A later resumption (a new base scene) takes over.
        if (generation != resumeGeneration_) co_return;
        Logger().Info("Resume: the store is set up now.");
    }
    service.Resume(
        [onCheckResumeFinish, onResumeCompleted](
            const Billing::PurchasedProductList& products,
            std::function<void(const Billing::PurchasedProductList&)> resumeExecute) {
            // Null entries are dropped first, so a list holding nothing else counts as empty and
            // is answered with false.
            Billing::PurchasedProductList present;
            for (const auto& p : products)
                if (p) present.push_back(p);
            if (present.empty()) {
                if (onCheckResumeFinish) onCheckResumeFinish(false);
                return;
            }
            if (onCheckResumeFinish) onCheckResumeFinish(true);
            // The bookkeeping is filled completely before resumeExecute, because an outcome may
            // arrive while that call is still running and ResumedPurchaseEnded ignores ids it does
            // not find.
            _resumeRunning.clear();
            _resumeDelivered = false;
            for (const auto& p : present) {
                Logger().Warn("Resume Product" + Text(p->Id()));
                _resumeRunning.insert(Text(p->Id()));
            }
            _onResumeCompleted = onResumeCompleted;
            // The check callback is kept for a second use: it is called with false if all resumed
            // purchases end without a delivery.
            _onResumeAllEnded = onCheckResumeFinish;
            resumeExecute(present);
        },
        [onResumeError](const Billing::ResumeError& error) {
            host::Log::Error("Resume Error" + Text(error.Message()));
            if (onResumeError) onResumeError();
        });
}

// Counts off one resumed purchase. With A and B running, a delivered A only sets the flag and
// leaves B; when B then fails, the set is empty but the flag keeps the caller from being told that
// nothing came. If both fail, the callback receives false.
void BillingManager::ResumedPurchaseEnded(const std::optional<std::string>& productId, bool delivered) {
    const auto at = _resumeRunning.find(Text(productId));
    // An id that is not running, such as one already counted off, changes nothing, so a repeated
    // outcome cannot end the resumption twice.
    if (at == _resumeRunning.end()) return;
    _resumeRunning.erase(at);
    if (delivered) _resumeDelivered = true;
    if (!_resumeRunning.empty()) return;
    // Taken out of the field even when something was delivered, so no callback of this resumption
    // is left for the next one.
    auto allEnded = std::exchange(_onResumeAllEnded, nullptr);
    if (_resumeDelivered) return;
    // Every resumed purchase ended and none was delivered: the base scene goes on to the home.
    _onResumeCompleted = nullptr;
    if (allEnded) allEnded(false);
}

bool BillingManager::IsServiceInitialized() { return Billing::BillingService::Instance().IsInitialized(); }

// Replaces the verification for all following purchases until an empty function is set or
// ResetForTests runs.
void BillingManager::SetPurchasedRequestForTests(Billing::PurchasedRequestDelegate request) {
    testPurchasedRequest_ = std::move(request);
}

// The state is static and would otherwise carry over from one test to the next. The callbacks are
// dropped without being called.
void BillingManager::ResetForTests() {
    testPurchasedRequest_ = nullptr;
    _oncompletedPurchase = nullptr;
    _onResumeCompleted = nullptr;
    _currentProductCurrencyCode.reset();
    _currentProductFormattedPrice.reset();
    _isResume = false;
    currentPayProductData.reset();
    _resumeRunning.clear();
    _resumeDelivered = false;
    _onResumeAllEnded = nullptr;
    _alreadyDelivered.clear();
}

}  // namespace Wamelo
