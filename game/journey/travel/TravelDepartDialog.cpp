/*
 * Lets the player pack for a journey: taps on the dialog go out through callbacks that the
 * controller installs in Start. The controller owns the selection, which is a list of feature
 * slots and one baggage id, with 0 for empty. A pick comes back through the action handed to the
 * item picker, which calls SetBaggageItemSprite or SetFeatureItem; the saved items of the previous
 * journey end in the same two methods. _isGenerateDialog tells them which of these two paths they
 * are on. Pictures load in detached tasks, which look the controller up again through a Ref once
 * the load has ended.
 */
#include "game/journey/travel/TravelDepartDialog.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/CommonDialogData.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/session/data/APIItemManager.h"
#include "game/shop/ShopDialog.h"
#include "host/engine/GameObject.h"

namespace Wamelo {

namespace {

using SE = SoundManager::WameloSE;

// The listener keeps a Ref instead of the raw owner pointer, so a tap that comes after the owner
// is gone does nothing. A button missing from the template is skipped.
template <class T, class F>
void Wire(const host::Ref<host::Button>& button, T* owner, F method) {
    if (!button) return;
    button->onClick().AddListener([self = host::Ref<T>(owner), method] {
        if (T* target = self.Get()) std::invoke(method, target);
    });
}

// Switches the image's parent, not the image, so the whole box around a picture appears or
// disappears with it.
void ShowParent(const host::Ref<host::Image>& box, bool visible) {
    if (!box) return;
    if (auto parent = box->gameObject().Parent()) parent->SetActive(visible);
}

// A row can stay in the list with quantity 0, so the length of the list proves nothing: quantities
// {0, 0} give false, {0, 2} give true. A null list counts as owning nothing.
template <class Row>
bool AnyOwned(const std::shared_ptr<std::vector<std::shared_ptr<Row>>>& rows) {
    return rows && std::any_of(rows->begin(), rows->end(), [](const auto& r) { return r && r->Quantity() != 0; });
}

// The same test for a single id: a row that matches but has quantity 0 is not owned.
template <class Row>
bool Owns(const std::shared_ptr<std::vector<std::shared_ptr<Row>>>& rows, std::int32_t id) {
    return rows && std::any_of(rows->begin(), rows->end(),
                               [id](const auto& r) { return r && r->ItemId() == id && r->Quantity() != 0; });
}

}  // namespace

// ---- The dialog ----

void TravelDepartDialog::OnWake() {
    Wire(_baggageButton, this, &TravelDepartDialog::OnClickBaggageItemButton);
    Wire(_featureButton, this, &TravelDepartDialog::OnClickfeatureItemButton);
    Wire(_previousButton, this, &TravelDepartDialog::OnClickPreviousItembutton);
    Wire(_okButton, this, &TravelDepartDialog::OnClickOK);
    Wire(_closeButton, this, &TravelDepartDialog::OnClickCloseButton);
    Wire(_tipsBaggageButton, this, &TravelDepartDialog::OnClickTipsBaggageItem);
    Wire(_tipsFeatureButton, this, &TravelDepartDialog::OnClickTipsFeatureItem);
    Wire(_tipsBonusButton, this, &TravelDepartDialog::OnClickTipsBonus);
    // Wired by hand because the toggle's listener receives the new value, while Wire passes no
    // argument.
    if (_useSkipticketToggle)
        _useSkipticketToggle->onValueChanged().AddListener([self = host::Ref<TravelDepartDialog>(this)](bool on) {
            if (self) self->IsUseSkipTicket(on);
        });
    const host::Ref<TravelDepartDialog> self(this);
    // The message is found by this string, so the name has to stay the same as the one the sender
    // uses.
    RegisterMessage("GetReady", [self](const std::string&) {
        if (self) self->GetReady();
    });
}

// A copy starts with references to the template's own parts; each one is mapped to its counterpart
// in the copy. A newly added reference has to be mapped here too, or the copy would go on driving
// the template's part.
void TravelDepartDialog::OnCopied(const host::CopyMap& map) {
    _useSkipticketToggle = map.Map(_useSkipticketToggle);
    _ticketCount = map.Map(_ticketCount);
    for (auto* button : {&_baggageButton, &_featureButton, &_previousButton, &_okButton, &_closeButton,
                         &_tipsBaggageButton, &_tipsFeatureButton, &_tipsBonusButton})
        *button = map.Map(*button);
}

void TravelDepartDialog::SetView(std::int32_t count) {
    if (_ticketCount) _ticketCount->SetText("×" + std::to_string(count));
    if (_useSkipticketToggle) _useSkipticketToggle->SetInteractable(count != 0);
}

void TravelDepartDialog::IsUseSkipTicket(bool isOn) {
    SoundManager::PlaySe(isOn ? SE::CheckBoxOn : SE::CheckBoxOff);
    if (OnCheckedSkipticket) OnCheckedSkipticket(isOn);
}

void TravelDepartDialog::OnClickBaggageItemButton() {
    SoundManager::PlaySe(SE::Select);
    if (onClickBaggageItemButton) onClickBaggageItemButton();
}

void TravelDepartDialog::OnClickfeatureItemButton() {
    SoundManager::PlaySe(SE::Select);
    if (onClickfeatureItemButton) onClickfeatureItemButton();
}

void TravelDepartDialog::OnClickPreviousItembutton() {
    SoundManager::PlaySe(SE::Select);
    if (onClickPreviousItembutton) onClickPreviousItembutton();
}

void TravelDepartDialog::OnClickTipsBaggageItem() {
    host::Forget(DialogManager::CreateCommonDialogClose(TITLE_BAGGAGE_ID, TEXT_BAGGAGE_ID, TIPS_CLOSE_ID));
}

void TravelDepartDialog::OnClickTipsFeatureItem() {
    host::Forget(DialogManager::CreateCommonDialogClose(TITLE_FEATURE_ID, TEXT_FEATURE_ID, TIPS_CLOSE_ID));
}

void TravelDepartDialog::OnClickTipsBonus() {
    host::Forget(DialogManager::CreateCommonDialogClose(TITLE_BONUS_ID, TEXT_BONUS_ID, TIPS_CLOSE_ID));
}

void TravelDepartDialog::OnClickOK() {
    // Kept before the base closes this dialog, which may destroy it.
    auto ok = onClickOK;
    // The base closes the dialog before the callback runs, so the handlers of the departure find
    // it already closing. Nothing after this line may touch a member.
    DialogParent::OnClickOK();
    if (ok) ok();
}

void TravelDepartDialog::OnClickCloseButton() { DialogParent::OnClickCloseButton(); }

void TravelDepartDialog::GetReady() { SoundManager::PlaySe(SE::GetReadyAnim); }

// ---- The controller ----

void TravelDepartController::OnCopied(const host::CopyMap& map) {
    _travelDepart = map.Map(_travelDepart);
    for (auto& box : _featureItemBox) box = map.Map(box);
    _baggageItemBox = map.Map(_baggageItemBox);
    _titleImage = map.Map(_titleImage);
    _bonusImageAnimator = map.Map(_bonusImageAnimator);
}

void TravelDepartController::Start() {
    const auto& data = APIItemManager::UserData();
    // Missing user data or an empty list gives season 0, which the range check below turns away.
    // Season 3 takes _titleSprites[2].
    const std::int32_t season = data && data->UserZell() && !data->UserZell()->empty() && data->UserZell()->front()
                                    ? data->UserZell()->front()->Season()
                                    : 0;
    // A season outside the four keeps the template's title picture.
    if (_titleImage && season >= 1 && season <= 4 && static_cast<std::size_t>(season) <= _titleSprites.size())
        _titleImage->SetSprite(_titleSprites[static_cast<std::size_t>(season - 1)]);
    // The list always starts with three entries, and an empty slot is a 0 in its place, not a
    // shorter list.
    _featureItem = {0, 0, 0};
    TravelDepartDialog* dialog = _travelDepart.Get();
    if (!dialog) return;
    const host::Ref<TravelDepartController> self(this);
    dialog->onClickBaggageItemButton = [self] {
        if (self) host::Forget(self->CreateToolStorage(ToolStorageController::TravelItemCategory::Baggage));
    };
    dialog->onClickfeatureItemButton = [self] {
        if (self) host::Forget(self->CreateToolStorage(ToolStorageController::TravelItemCategory::Feature));
    };
    dialog->onClickPreviousItembutton = [self] {
        if (self) host::Forget(self->SettingPreviousItems());
    };
    dialog->OnCheckedSkipticket = [self](bool on) {
        if (self) self->SwitchSkipTicketToggle(on);
    };
    // The ticket flag and the handler list are copied before the first call, so a handler that
    // destroys the controller or changes the list does not upset the loop.
    dialog->onClickOK = [self] {
        TravelDepartController* controller = self.Get();
        if (!controller) return;
        const bool useTicket = controller->_useSkipTicket;
        const auto handlers = controller->OnClickGotoTravelButton;
        for (const auto& handler : handlers)
            if (handler) handler(useTicket);
    };
}

// Opens the item picker for one category, primed with the present selection. If the player owns
// nothing of that category, it offers the shop instead and no picker is made.
host::Task<void> TravelDepartController::CreateToolStorage(ToolStorageController::TravelItemCategory category) {
    // Tells the setters that the next selection comes from the picker: they then read its items
    // and close a dialog when done. SettingPreviousItems clears it again.
    _isGenerateDialog = true;
    const host::Ref<TravelDepartController> self(this);
    const auto& data = APIItemManager::UserData();
    const bool baggage = category == ToolStorageController::TravelItemCategory::Baggage;
    // The picker takes a list in both cases, so the single baggage id is wrapped: no baggage
    // becomes {0}, and the features go in as they stand, such as {9, 5, 0}.
    std::vector<std::int32_t> selection = baggage ? std::vector<std::int32_t>{_baggageItem} : _featureItem;
    const std::string title = WameloMasterData::GetMessage(baggage ? TITLE_BAGGAGE_ID : TITLE_FEATURE_ID);
    const bool canOpen = data && (baggage ? AnyOwned(data->UserBaggageItem()) : AnyOwned(data->UserFeatureItem()));
    if (!canOpen) {
        auto offer = baggage ? OfferShop(TITLE_ERROR_BAGGAGE_ID, ERROR_BAGGAGE_ID)
                             : OfferShop(TITLE_ERROR_FEATURE_ID, ERROR_FEATURE_ID);
        co_await offer;
        co_return;
    }
    // Captures a Ref and a plain bool, since the action can run long after this coroutine's frame
    // is gone.
    const DialogManager::Action close = [self, baggage] {
        if (TravelDepartController* controller = self.Get()) {
            if (baggage)
                controller->SetBaggageItemSprite();
            else
                controller->SetFeatureItem();
        }
    };
    auto creating = DialogManager::Create<ToolStorageDialog>(close);
    host::Ref<ToolStorageDialog> dialog = co_await creating;
    // The controller may have been destroyed while the dialog was being created, so it is looked
    // up again and members are reached through it from here on. The selection, category and title
    // live in the coroutine frame and are still valid.
    TravelDepartController* controller = self.Get();
    if (!dialog || !controller) co_return;
    controller->_toolStorageController = dialog->gameObject().GetComponentInChildren<ToolStorageController>(true);
    if (ToolStorageController* picker = controller->_toolStorageController.Get())
        picker->Init(std::move(selection), category, title);
}

// Shows a small message with two buttons. Of the two actions passed on, the first is empty and the
// second starts the way to the shop.
host::Task<void> TravelDepartController::OfferShop(std::int32_t titleId, std::int32_t textId) {
    const host::Ref<TravelDepartController> self(this);
    CommonDialogData data(DialogSize::Small, titleId, textId, std::nullopt, {ButtonSize::Small, ButtonSize::Small});
    auto creating = DialogManager::CreateCommonDialog(data, nullptr, [self] {
        if (self) host::Forget(self->OnClickItemShopButton());
    });
    co_await creating;
}

void TravelDepartController::SetBaggageItemSprite() {
    // Taken now and passed on by value: ShowBaggage may finish much later, when another tap may
    // have changed the flag.
    const bool fromPicker = _isGenerateDialog;
    if (fromPicker) {
        const ToolStorageController* picker = _toolStorageController.Get();
        // Picker items {7} give 7; no picker or an empty list gives 0, which clears the baggage.
        // Without the picker, _baggageItem has already been set by the caller.
        _baggageItem = picker && !picker->Items().empty() ? picker->Items()[0] : 0;
    }
    // Has to follow the assignment above, because the gauge counts _baggageItem.
    SetBonusImage();
    host::Forget(ShowBaggage(fromPicker));
}

// With no baggage it hides the box and closes the picker at once. Otherwise the picker stays open
// until the picture load has ended, so the box is up to date when the picker goes.
host::Task<void> TravelDepartController::ShowBaggage(bool fromPicker) {
    if (_baggageItem == 0) {
        ShowParent(_baggageItemBox, false);
        if (fromPicker) DialogManager::Close(host::Ref<DialogParent>());
        co_return;
    }
    const host::Ref<TravelDepartController> self(this);
    auto loading = ResourceLoader::LoadSprite(
        AssetAddressHelper::GetItemImageAddress(APIHelper::ItemCategory::Handy, _baggageItem),
        ResourceLoader::Section::Dialog_Xyz);
    host::SpritePtr sprite = co_await loading;
    TravelDepartController* controller = self.Get();
    if (!controller) co_return;
    ShowParent(controller->_baggageItemBox, true);
    // A load that brought no sprite leaves the earlier picture in the box; the box is still shown.
    if (controller->_baggageItemBox && sprite) controller->_baggageItemBox->SetSprite(sprite);
    if (fromPicker) DialogManager::Close(host::Ref<DialogParent>());
}

void TravelDepartController::SetFeatureItem() {
    const bool fromPicker = _isGenerateDialog;
    if (fromPicker)
        if (const ToolStorageController* picker = _toolStorageController.Get()) _featureItem = picker->Items();
    // Sorting and reversing puts the ids in descending order, which moves the empty slots to the
    // end: {0, 5, 9} becomes {9, 5, 0}, so the first two boxes are filled and the third is hidden.
    std::sort(_featureItem.begin(), _featureItem.end());
    std::reverse(_featureItem.begin(), _featureItem.end());
    SetBonusImage();
    for (std::size_t i = 0; i < _featureItem.size(); ++i) {
        if (_featureItem[i] != 0)
            SetItemBoxImage(static_cast<int>(i));
        else if (i < _featureItemBox.size())
            ShowParent(_featureItemBox[i], false);
    }
    // Unlike the baggage path, this does not wait for the pictures; they arrive in their own tasks
    // after the picker has closed.
    if (fromPicker) DialogManager::Close(host::Ref<DialogParent>());
}

void TravelDepartController::SetItemBoxImage(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= _featureItem.size()) return;
    // The lambda captures nothing and takes its data as parameters on purpose. Parameters are
    // copied into the coroutine frame, while captures would live in the temporary lambda object,
    // which is destroyed at the end of this statement, before the load resumes.
    host::Forget([](host::Ref<TravelDepartController> self, int slot, std::int32_t id) -> host::Task<void> {
        auto loading = ResourceLoader::LoadSprite(AssetAddressHelper::GetItemImageAddress(APIHelper::ItemCategory::Zellper, id),
                                                  ResourceLoader::Section::Dialog_Xyz);
        host::SpritePtr sprite = co_await loading;
        TravelDepartController* controller = self.Get();
        if (!controller || static_cast<std::size_t>(slot) >= controller->_featureItemBox.size()) co_return;
        ShowParent(controller->_featureItemBox[static_cast<std::size_t>(slot)], true);
        if (auto& box = controller->_featureItemBox[static_cast<std::size_t>(slot)]; box && sprite) box->SetSprite(sprite);
    }(host::Ref<TravelDepartController>(this), i, _featureItem[static_cast<std::size_t>(i)]));
}

// Counts the packed items, 0 to 4 with three feature slots and the baggage, and fires at most one
// trigger, however far the count moved. From 2 to 3 it fires "BonusuGage3Up", from 3 back to 2
// "BonusuGage3Down", and from 3 to 1 "BonusuGage2Down". The spelling is part of the trigger's
// name.
void TravelDepartController::SetBonusImage() {
    const int n = static_cast<int>(std::count_if(_featureItem.begin(), _featureItem.end(), [](std::int32_t v) { return v != 0; })) +
                  (_baggageItem != 0 ? 1 : 0);
    if (_bonusImageAnimator) {
        if (n < _bonusItemNum)
            _bonusImageAnimator->SetTrigger("BonusuGage" + std::to_string(n + 1) + "Down");
        else if (n > _bonusItemNum)
            _bonusImageAnimator->SetTrigger("BonusuGage" + std::to_string(n) + "Up");
    }
    // Stored after the comparison, and also when there is no animator, so the next call compares
    // with the true previous count.
    _bonusItemNum = n;
}

// Restores the saved items all together or not at all: if a single one is no longer owned, the
// selection stays as it was and the shop is offered.
host::Task<void> TravelDepartController::SettingPreviousItems() {
    // Makes the setters below use the fields as they are, instead of reading the picker and
    // closing a dialog.
    _isGenerateDialog = false;
    if (!SaveDataManager::Exists(SaveDataManager::SaveId::CLS_TRAVEL_DEPART_ITEM_DATA)) co_return;
    const auto saved = SaveDataManager::Load<std::shared_ptr<TravelDepartItem>>(
        SaveDataManager::SaveId::CLS_TRAVEL_DEPART_ITEM_DATA, nullptr);
    if (!saved) co_return;
    const auto& data = APIItemManager::UserData();
    std::vector<std::int32_t> features;
    if (saved->FeatureItem()) features.assign(saved->FeatureItem()->begin(), saved->FeatureItem()->end());
    const std::int32_t baggage = saved->BaggageItem();
    // An empty slot passes without a look at the owned items. For saved features {9, 0, 0} and
    // baggage 4, just 9 and 4 have to be owned.
    const auto featureOk = [&](std::int32_t id) { return id == 0 || (data && Owns(data->UserFeatureItem(), id)); };
    const bool packable = std::all_of(features.begin(), features.end(), featureOk) &&
                          (baggage == 0 || (data && Owns(data->UserBaggageItem(), baggage)));
    if (!packable) {
        auto offer = OfferShop(TITLE_PREVIOUS_ITEMS_ID, PREVIOUS_ITEMS_ID);
        co_await offer;
        co_return;
    }
    // Features and baggage are both written before either setter runs. The first setter then moves
    // the gauge for the whole selection, and the second finds the count unchanged and fires no
    // further trigger.
    for (std::size_t i = 0; i < features.size() && i < _featureItem.size(); ++i) _featureItem[i] = features[i];
    _baggageItem = baggage;
    SetBaggageItemSprite();
    SetFeatureItem();
}

// Closes the offer before the shop opens. The body uses no member of the controller, so it needs
// no check after the wait.
host::Task<void> TravelDepartController::OnClickItemShopButton() {
    DialogManager::Close(host::Ref<DialogParent>());
    auto creating = DialogManager::Create<ShopDialog>();
    host::Ref<ShopDialog> shop = co_await creating;
    if (shop) shop->Init(ShopDialog::ShopIndex::ExShop1, [] { DialogManager::Close(host::Ref<DialogParent>()); });
    if (auto button = host::GameObject::FindObjectOfType<GotoTravelButtonView>(true)) button->Redraw(true);
}

}  // namespace Wamelo
