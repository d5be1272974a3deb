/*
 * Drives a shop tile from its setup to the purchase. InitView fills a tile and starts loading its
 * picture; a click opens a purchase dialog, whose OK action closes it and hands control back to
 * the tile's Purchase. Paid products go through BillingManager and exchanges through APIServer,
 * after which the tile reads its sold-out state from the product again. A tile or dialog can go
 * while a task waits, so tasks hold a Ref to it and test that before use, while purchases share
 * ownership of the product.
 */
#include "game/shop/ShopPanels.h"

#include <exception>
#include <limits>
#include <utility>

#include "framework/core/Logger.h"
#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/ItemStorageLimitupDialog.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "game/shop/BillingManager.h"
#include "game/shop/ShopDialog.h"
#include "game/shop/ShopHeader.h"
#include "game/shop/ShopText.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

Pallex::ILogger& Log() {
    static Pallex::ILogger& logger = Pallex::Logger::Get("ShopPurchase");
    return logger;
}

using ShopText::Fill;

// Does nothing without a loading screen. A purchase path that switches the overlay on has to
// switch it off on each way out, the early failure included.
void Overlay(bool on) {
    if (auto screen = LoadingScreen::Instance()) screen->SwitchScreen(on, true);
}

// The currency's sprite among default, travel coins and recycle points; none with fewer than
// three sprites.
host::SpritePtr CurrencySprite(const std::vector<host::SpritePtr>& sprites, APIHelper::ItemCategory type) {
    // Positions 1 and 2 are read below, so the size is tested before the type; a list of two gives
    // no sprite even for the default currency.
    if (sprites.size() < 3) return nullptr;
    switch (type) {
        case APIHelper::ItemCategory::TravelCoin: return sprites[1];
        case APIHelper::ItemCategory::RecyclePoint: return sprites[2];
        default: return sprites[0];
    }
}

}  // namespace

// Turns a failed load into a null sprite, so the awaiting caller carries on to its later steps.
// The await sits inside the try because the exception surfaces there; only types derived from
// std::exception are caught.
host::Task<host::SpritePtr> LoadedOrNone(host::Task<host::SpritePtr> loading) {
    try {
        co_return co_await loading;
    } catch (const std::exception& e) {
        // A picture the asset catalog does not have stays empty.
        Log().Warn(std::string("A shop picture could not be loaded: ") + e.what());
    }
    co_return nullptr;
}

namespace {

// The picture's sprite one frame after it has loaded, unless its owner went meanwhile.
host::Task<void> ShowAfterFrame(host::Ref<host::Component> owner, host::Ref<host::Image> image,
                                host::Task<host::SpritePtr> loading, host::CancellationToken token) {
    auto quietly = LoadedOrNone(std::move(loading));
    host::SpritePtr sprite = co_await quietly;
    auto frame = host::NextFrameAsync(token);
    co_await frame;
    // Two waits lie before this line, so owner and image are tested only now. After a failed load
    // the sprite is null and replaces whatever the image showed.
    if (owner && image) image->SetSprite(sprite);
}

// The owner given here is built from the same component that OnDestroy later passes to
// ReleaseSpriteByParent, which ties the loaded sprite to the component's life.
host::Task<host::SpritePtr> ShopProductSprite(const IProductData& product, const host::Ref<host::Component>& owner,
                                              host::CancellationToken token) {
    return ResourceLoader::LoadSpriteShopProduct(WameloMasterData::StripAssetName(product.AssetName(), product.Id()),
                                                 ResourceLoader::Owner(owner), std::move(token));
}

// Errors are caught inside because the caller forgets the task, so nobody awaits it to receive
// them.
host::Task<void> OpenCapacityDialog() {
    try {
        auto opening = DialogManager::Create<ItemStorageLimitupDialog>();
        co_await opening;
    } catch (const std::exception& e) {
        Log().Warn(std::string("The item capacity dialog could not be opened: ") + e.what());
    }
}

// The title is a message id but the text is finished wording, so callers look up and fill the
// message first.
void OneButtonNotice(std::int32_t title, std::string text) {
    CommonDialogData data(DialogSize::Small, title, std::move(text), std::nullopt, {ButtonSize::Small});
    host::Forget(DialogManager::CreateCommonDialog(std::move(data), nullptr, nullptr, nullptr, false));
}

// The OK action of a purchase dialog: without the dialog every dialog closes; otherwise the
// dialog closes and `then` runs with what it read from the dialog as it closed.
template <class D, class Then>
DialogParent::Action OkAction(std::shared_ptr<host::Ref<D>> dialog, Then then) {
    // The reference is shared because this action is made before its dialog exists: Create takes
    // the action, and the caller fills the reference only after awaiting Create. An OK that comes
    // before that finds it empty and takes the CloseAll branch. Capturing by value lets the action
    // outlive the coroutine that made it.
    return [dialog, then] {
        if (!*dialog) {
            DialogManager::CloseAll();
            return;
        }
        // `then` runs after the close, so any overlay or dialog it brings up comes after this one
        // was told to close.
        const host::Ref<D> shown = *dialog;
        DialogManager::Close(host::Ref<DialogParent>());
        then(shown);
    };
}

}  // namespace

// --- Purchase dialogs ------------------------------------------------------------------

int PurchaseDialog::NumSelectCount() const { return _numSelect ? _numSelect->Count() : 1; }

void PurchaseDialog::OnClickLimitUpButton() { host::Forget(OpenCapacityDialog()); }

// Points the copy at its own count selector; without the mapping it would go on reading the
// template's.
void PurchaseDialog::OnCopied(const host::CopyMap& map) { _numSelect = map.Map(_numSelect); }

void PayShopPurchaseDialog::InitView(const std::shared_ptr<PayProductData>& product) {
    if (purchaseView) purchaseView->InitView(product);
}

int ExShopPurchaseDialog::PurchaseNum() const { return purchaseView ? purchaseView->PurchaseNum() : 0; }

void ExShopPurchaseDialog::InitView(const std::shared_ptr<XchProductData>& product) {
    if (purchaseView) purchaseView->InitView(product);
}

void XchShopPurchaseDialog::InitView(const std::shared_ptr<XchProductData>& product) {
    if (purchaseView) purchaseView->InitView(product);
}

// --- Purchase body ---------------------------------------------------------------------

void PayPurchaseView::InitView(std::shared_ptr<IProductData> product) {
    productData = std::move(product);
    // A null product is stored but leaves the texts as they were. Stopping here also keeps
    // SetSprite, which dereferences productData unchecked, from running.
    if (!productData) return;
    if (_info) _info->SetText(productData->Description().value_or(""));
    host::Forget(SetSprite());
    if (_priceText) _priceText->SetText(productData->FormatPrice().value_or(""));
}

void PayPurchaseView::OnPaymentLawButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    OpenLegalPage(ShopDialog::PaymentlawURL);
}

void PayPurchaseView::OnCommerceLawButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    OpenLegalPage(ShopDialog::CommercelawURL);
}

// InitView starts this without awaiting it, so the task keeps its own Ref to the view and passes
// the view's destroy token to both the load and the frame wait.
host::Task<void> PayPurchaseView::SetSprite() {
    const host::Ref<host::Component> self(this);
    const auto token = DestroyToken();
    auto loading = ShopProductSprite(*productData, self, token);
    auto showing = ShowAfterFrame(self, _image, std::move(loading), token);
    co_await showing;
}

// Uses the same owner as the load in SetSprite; another one would not match the sprite held for
// this view.
void PayPurchaseView::OnDestroy() {
    ResourceLoader::ReleaseSpriteByParent(ResourceLoader::Owner(host::Ref<host::Component>(this)));
}

// --- Count choice ----------------------------------------------------------------------

void ExPurchaseView::InitView(std::shared_ptr<XchProductData> product) {
    productData = std::move(product);
    if (!productData) return;
    if (_name) _name->SetText(productData->Name().value_or(""));
    if (_info) _info->SetText(productData->Description().value_or(""));
    const host::Ref<ExPurchaseView> self(this);
    // Registered before SetCountRange below, so a count reported while the range is being set
    // already reaches the price. The listener holds a Ref and does nothing once the view has gone.
    if (_numSelect)
        _numSelect->AddOnCounted([self](int count) {
            if (self) self->SetPrice(count);
        });
    const std::int32_t owned =
        APIItemManager::GetItemQuantity(productData->CurrencyItemType(), productData->CurrencyItemId());
    const std::int32_t price = productData->CurrencyItemQuantity();
    // Whole pieces the owned currency pays for, rounded down: 250 owned at a price of 100 gives 2.
    // A price of 0 is kept out of the division and counts as 0 affordable, which leaves Buy
    // disabled.
    const std::int32_t affordable = price != 0 ? owned / price : 0;
    // Limit type 0 means unlimited, expressed as the largest int32 so that the minimum below is
    // simply the affordable count. With 2 affordable, a limit of 5 gives 2 and a limit of 1 gives
    // 1.
    const std::int32_t limit =
        productData->LimitType() != 0 ? productData->LimitCount() : std::numeric_limits<std::int32_t>::max();
    const std::int32_t maximum = std::min(limit, affordable);
    if (_numSelect) _numSelect->SetCountRange(1, 1, maximum);
    // No request for nothing: the button wants at least one piece to exchange.
    const bool canBuy = affordable > 0 && maximum >= 1;
    // Both conditions matter: with 5 affordable but a limit of 0, the maximum is 0 and the button
    // stays off.
    if (BuyButton) BuyButton->SetInteractable(canBuy);
    // A Buy that cannot be pressed looks it, whether the price or the limit holds it back.
    if (!canBuy) {
        if (_imageFrame) _imageFrame->SetColor(_colorFrame);
        if (_FrameText) _FrameText->SetColor(_colorText);
    }
    if (_priceImage) _priceImage->SetSprite(GetCurrencySprite(productData->CurrencyItemType()));
    const std::int32_t have =
        APIItemManager::GetItemQuantity(productData->ProductItemItemType(), productData->ProductItemItemId());
    // Shows how many of the offered item the player already has, for example x3, with a dash for
    // none.
    if (productNum) productNum->SetText(have > 0 ? "x" + std::to_string(have) : "-");
    host::Forget(SetSprite());
}

void ExPurchaseView::SetPrice(int count) {
    if (!_price || !productData) return;
    // Widened before multiplying, since the product can pass the int32 range: 50,000 pieces at
    // 50,000 make 2,500,000,000, above 2,147,483,647.
    const long long total = static_cast<long long>(count) * productData->CurrencyItemQuantity();
    _price->SetText("\u00D7" + std::to_string(total));
}

host::SpritePtr ExPurchaseView::GetCurrencySprite(APIHelper::ItemCategory type) const {
    // Repeats the size test of CurrencySprite so that a short list is logged with the currency's
    // token instead of just giving no sprite.
    if (priceSprites.size() > 2) return CurrencySprite(priceSprites, type);
    host::Log::Error("CurrencySprite: Cannot find currenty type sprite.... " +
                     AssetAddressHelper::CategoryToken(type));
    return nullptr;
}

// Loads the icon of the item the player receives, by its type and id, where the paid view uses the
// product's own asset name.
host::Task<void> ExPurchaseView::SetSprite() {
    const host::Ref<host::Component> self(this);
    const auto token = DestroyToken();
    auto loading = ResourceLoader::LoadSpriteIcon(productData->ProductItemItemType(), productData->ProductItemItemId(),
                                                  ResourceLoader::Owner(self), token);
    auto showing = ShowAfterFrame(self, productImage, std::move(loading), token);
    co_await showing;
}

void ExPurchaseView::OnDestroy() {
    ResourceLoader::ReleaseSpriteByParent(ResourceLoader::Owner(host::Ref<host::Component>(this)));
}

// --- Paid tile -------------------------------------------------------------------------

void PayProductPanel::SetIsSoldOut(bool value) {
    // The flag is kept even when the tile has no sold-out image to switch.
    isSoldOut = value;
    if (soldOutImage) soldOutImage->gameObject().SetActive(value);
}

void PayProductPanel::InitView(std::shared_ptr<PayProductData> product) {
    payProductData = std::move(product);
    // A null product counts as not sold out and starts no load.
    SetIsSoldOut(payProductData && payProductData->IsSoldOut());
    if (payProductData) host::Forget(SetSprite());
}

// Does its own waiting instead of using ShowAfterFrame because the price is set together with the
// picture. LoadedOrNone keeps a failed load from costing the tile its price.
host::Task<void> PayProductPanel::SetSprite() {
    const host::Ref<PayProductPanel> self(this);
    const auto token = DestroyToken();
    auto loading = LoadedOrNone(ShopProductSprite(*payProductData, host::Ref<host::Component>(self), token));
    host::SpritePtr sprite = co_await loading;
    auto frame = host::NextFrameAsync(token);
    co_await frame;
    // Members, payProductData among them, may be touched only after this test, because the tile
    // can be destroyed during either wait.
    if (!self) co_return;
    if (productImage) productImage->SetSprite(sprite);
    // Without its store product the tile has no price to show.
    if (priceText) priceText->SetText(payProductData->FormatPrice().value_or(""));
}

void PayProductPanel::OnClickProduct() {
    if (IsSoldOut()) {
        SoundManager::PlaySe(SoundManager::WameloSE::NG);
        return;
    }
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    host::Forget(CreatePurchaseDialog());
}

// Builds the OK action first, since Create takes it, then fills the reference that action looks
// at. The dialog gets its product last, and only if both it and the tile are still there.
host::Task<void> PayProductPanel::CreatePurchaseDialog() {
    const host::Ref<PayProductPanel> self(this);
    auto dialogRef = std::make_shared<host::Ref<PayShopPurchaseDialog>>();
    auto onOk = OkAction(dialogRef, [self](const host::Ref<PayShopPurchaseDialog>&) {
        if (self) self->Purchase();
    });
    auto opening = DialogManager::Create<PayShopPurchaseDialog>(nullptr, onOk, nullptr);
    *dialogRef = co_await opening;
    if (*dialogRef && self) (*dialogRef)->InitView(payProductData);
}

void PayProductPanel::Purchase() {
    Overlay(true);
    // A missing product and one without its billing product end the same way: the overlay goes
    // off, the failure is reported and no billing starts.
    if (!payProductData || !payProductData->PallexBillingProduct) {
        Overlay(false);
        BillingManager::CreateFailurePrePurchase("The product ID you are trying to purchase cannot be found",
                                                 BillingManager::ErrorCodePurchaseNotFoundProductIDCashProductList);
        return;
    }
    // The completion holds the product itself and the tile by reference: after the tile has gone
    // the stock still drops and the overlay goes off.
    const host::Ref<PayProductPanel> self(this);
    const std::shared_ptr<PayProductData> product = payProductData;
    // The stock drops before the tile reads IsSoldOut, so buying the last piece marks the tile at
    // once. The overlay switched on above stays until this completion runs.
    BillingManager::PurchaseContext(product, [self, product] {
        product->Purchase();
        if (self) self->SetIsSoldOut(product->IsSoldOut());
        Overlay(false);
    });
}

void PayProductPanel::OnWake() {
    if (auto button = GetComponent<host::Button>()) {
        const host::Ref<PayProductPanel> self(this);
        // The listener captures a Ref instead of the bare pointer, so a click delivered after the
        // tile has gone is ignored.
        button->onClick().AddListener([self] {
            if (self) self->OnClickProduct();
        });
    }
}

// A copied tile must address its own images and text; unmapped references would make each copy
// write to the template's.
void PayProductPanel::OnCopied(const host::CopyMap& map) {
    productImage = map.Map(productImage);
    soldOutImage = map.Map(soldOutImage);
    priceText = map.Map(priceText);
}

void PayProductPanel::OnDestroy() {
    ResourceLoader::ReleaseSpriteByParent(ResourceLoader::Owner(host::Ref<host::Component>(this)));
}

// --- Exchange tiles --------------------------------------------------------------------

void XchProductPanel::SetIsSoldOut(bool value) {
    isSoldOut = value;
    if (soldOutImage) soldOutImage->gameObject().SetActive(value);
}

void XchProductPanel::InitView(std::shared_ptr<XchProductData> product) {
    xchProductData = std::move(product);
    // A null product leaves price, sold-out mark and picture as they were, whereas the paid tile
    // clears its mark.
    if (!xchProductData) return;
    // Price and currency need no loading, so they show at once; only the picture arrives later.
    if (priceText) priceText->SetText(std::to_string(xchProductData->CurrencyItemQuantity()));
    if (pricePanel) pricePanel->SetSprite(GetCurrencySprite(xchProductData->CurrencyItemType()));
    SetIsSoldOut(xchProductData->IsSoldOut());
    host::Forget(SetSprite());
}

host::SpritePtr XchProductPanel::GetCurrencySprite(APIHelper::ItemCategory type) const {
    return CurrencySprite(priceSprites, type);
}

// The tile shows the icon of the item it gives, looked up by item type and id, not by the
// product's asset name.
host::Task<void> XchProductPanel::SetSprite() {
    const host::Ref<host::Component> self(this);
    const auto token = DestroyToken();
    auto loading = ResourceLoader::LoadSpriteIcon(xchProductData->ProductItemItemType(),
                                                  xchProductData->ProductItemItemId(), ResourceLoader::Owner(self),
                                                  token);
    auto showing = ShowAfterFrame(self, productImage, std::move(loading), token);
    co_await showing;
}

// This variant shows the product's own picture, found by asset name and product id, in place of
// the item icon.
host::Task<void> XchProductPanel2::SetSprite() {
    const host::Ref<host::Component> self(this);
    const auto token = DestroyToken();
    auto loading = ShopProductSprite(*xchProductData, self, token);
    auto showing = ShowAfterFrame(self, productImage, std::move(loading), token);
    co_await showing;
}

void XchProductPanel::OnClickProduct() {
    if (IsSoldOut()) {
        SoundManager::PlaySe(SoundManager::WameloSE::NG);
        return;
    }
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    host::Forget(CreatePurchaseDialog());
}

// The count is read from the dialog in the OK action, once the player has settled on it, and goes
// on to Purchase. If the tile has gone by then, no request is sent.
host::Task<void> XchProductPanel::CreatePurchaseDialog() {
    const host::Ref<XchProductPanel> self(this);
    auto dialogRef = std::make_shared<host::Ref<ExShopPurchaseDialog>>();
    auto onOk = OkAction(dialogRef, [self](const host::Ref<ExShopPurchaseDialog>& shown) {
        const int num = shown->PurchaseNum();
        if (self) host::Forget(self->Purchase(num));
    });
    auto opening = DialogManager::Create<ExShopPurchaseDialog>(nullptr, onOk, nullptr);
    *dialogRef = co_await opening;
    if (*dialogRef && self) (*dialogRef)->InitView(xchProductData);
}

// Differs from the base tile in offering no count: OK buys exactly one piece through the same
// Purchase.
host::Task<void> XchProductPanel2::CreatePurchaseDialog() {
    const host::Ref<XchProductPanel> self(this);
    auto dialogRef = std::make_shared<host::Ref<XchShopPurchaseDialog>>();
    auto onOk = OkAction(dialogRef, [self](const host::Ref<XchShopPurchaseDialog>&) {
        if (self) host::Forget(self->Purchase(1));
    });
    auto opening = DialogManager::Create<XchShopPurchaseDialog>(nullptr, onOk, nullptr);
    *dialogRef = co_await opening;
    if (*dialogRef && self) (*dialogRef)->InitView(xchProductData);
}

// Sends the exchange and acts on the server's result code. The early return for a missing product
// comes before the overlay goes on, so that path has nothing to undo.
host::Task<void> XchProductPanel::Purchase(int num) {
    const host::Ref<XchProductPanel> self(this);
    // A share of its own keeps the product alive through the request, so stock and messages still
    // refer to what was bought even if the tile goes meanwhile.
    const std::shared_ptr<XchProductData> product = xchProductData;
    if (!product) co_return;
    Overlay(true);
    // Stays empty when the request throws. The switch is then skipped, so there is no notice and
    // no stock change, only the log entry.
    std::optional<std::int32_t> result;
    try {
        auto buying = APIServer::ExchangeShopPurchase(product->Id(), num);
        result = co_await buying;
    } catch (const std::exception& e) {
        // No answer (the connection failed or timed out): nothing was merged.
        Log().Error(std::string("ExchangeShopPurchase: no answer: ") + e.what());
    }
    if (result) {
        switch (*result) {
            case 1:
                CreatePurchaseCompletedDialog(num, product->Name().value_or(""));
                APIItemManager::UpdateUserData();
                // The header takes its new amounts from the server's data diff; nothing is
                // subtracted from the labels here.
                ShopHeader::UpdateMainHeader();
                // Only result 1 lowers the stock, by the count sent, and it does so before
                // IsSoldOut is read below.
                product->Purchase(num);
                break;
            case 2:
            // Both codes share one dialog, which prints the code so that they can be told apart.
            case 3: CreateFailureDialog(*result); break;
            case 4:
                // Results 4 and 5 ask for a close before their notice opens, so that the close
                // comes first and the notice after it.
                DialogManager::Close(host::Ref<DialogParent>());
                OneButtonNotice(MSGSHEADDERHORTAGE, WameloMasterData::GetMessage(MSGITEMLIMITOVER));
                break;
            case 5:
                DialogManager::Close(host::Ref<DialogParent>());
                OneButtonNotice(MSGSHEADDERHORTAGE, WameloMasterData::GetMessage(MSGSHORTAGE));
                break;
            default: break;
        }
    }
    // Reached with or without an answer, so the mark follows the product's current stock and the
    // overlay goes off after failures too.
    if (self) self->SetIsSoldOut(product->IsSoldOut());
    Overlay(false);
}

void XchProductPanel::CreatePurchaseCompletedDialog(int num, const std::string& productName) {
    // Fill receives the values by position: the product name as 0 and the count as 1.
    OneButtonNotice(MSGHEADERBUY, Fill(WameloMasterData::GetMessage(MSGBUY), {productName, std::to_string(num)}));
}

void XchProductPanel::CreateFailureDialog(int errorCode) {
    // The pattern puts the code in brackets after the wording: the word Error with code 3 reads
    // Error(3).
    host::Forget(DialogManager::CreateCommonDialogOk(
        MSGERRORHEADER, Fill("{0}({1})", {WameloMasterData::GetMessage(MSGERRORWORD), std::to_string(errorCode)})));
}

void XchProductPanel::OnWake() {
    if (auto button = GetComponent<host::Button>()) {
        const host::Ref<XchProductPanel> self(this);
        button->onClick().AddListener([self] {
            if (self) self->OnClickProduct();
        });
    }
}

// Covers the price panel as well, which the paid tile does not have.
void XchProductPanel::OnCopied(const host::CopyMap& map) {
    productImage = map.Map(productImage);
    pricePanel = map.Map(pricePanel);
    priceText = map.Map(priceText);
    soldOutImage = map.Map(soldOutImage);
}

void XchProductPanel::OnDestroy() {
    ResourceLoader::ReleaseSpriteByParent(ResourceLoader::Owner(host::Ref<host::Component>(this)));
}

}  // namespace Wamelo
