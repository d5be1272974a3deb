/*
 * Decides from the master data and the player's stock whether an accessory can be remade, shows
 * one of two panels accordingly, and runs the remake. SetingDialog stores the data, the callback
 * and the verdict that the OK action later relies on. That action copies what it needs, closes the
 * dialog and passes on to a static coroutine, which uses nothing of the dialog while it asks the
 * server and reports the outcome. The template at the end is built by code, and a copy of it gets
 * its references remapped.
 */
#include "game/items/RemakeDialog.h"

#include <exception>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "framework/core/Logger.h"
#include "game/app/navigation/MainHeader.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/Wording.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/ItemContentDialog.h"
#include "game/items/ItemIcon.h"
#include "game/items/SuccessRemakeDialog.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

using ItemCategory = APIHelper::ItemCategory;

Pallex::ILogger& Log() { return Pallex::Logger::Get<RemakeDialog>(); }

// Does nothing when there is no loading screen instance.
void Overlay(bool on) {
    if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(on, true);
}

std::string Times(std::int32_t n) { return "\u00D7 " + std::to_string(n); }

// Searches the accessory records one by one; null means that the master data or its table is
// absent, or that no record has this id.
std::shared_ptr<OpenApi::Model::Accessory> AccessoryOf(std::int32_t id) {
    const auto& md = WameloMasterData::MasterData();
    if (!md || !md->Accessory()) return nullptr;
    for (const auto& record : *md->Accessory())
        if (record && record->Id() == id) return record;
    return nullptr;
}

}  // namespace

void RemakeDialog::OnWake() { ItemDetailTemplate::BindCloseAndOk(*this, _closeButton, _okButton); }

void RemakeDialog::SetingDialog(const ItemContentView::ItemContentViewData& data,
                                std::function<void()> onAfterRemake) {
    _data = data;
    _onAfterRemake = std::move(onAfterRemake);
    const auto accessory = AccessoryOf(data.Id);
    // A ReinforcementId of 0 marks an accessory that becomes nothing else. When this is true the
    // record is also non-null, which the code below relies on when it dereferences it.
    const bool remakable = accessory && accessory->ReinforcementId() != 0;
    std::int32_t tickets = APIHelper::GetItemQuantity(REMAKE_TICKET_ID, ItemCategory::Ticket);
    // A negative count is treated as none, so the label never shows less than zero.
    if (tickets < 0) tickets = 0;
    const std::int32_t available = APIHelper::GetItemStockCount(data.Id, data.Category);
    // With a ReinforcementQuantity of 3, three free copies and one ticket are enough; two copies,
    // or three copies and no ticket, are not.
    _possible = remakable && available >= accessory->ReinforcementQuantity() && tickets > 0;

    if (_remakeObj) _remakeObj->SetActive(remakable);
    if (_noRemakeObj) _noRemakeObj->SetActive(!remakable);
    if (remakable) {
        if (_remakeItemNum) _remakeItemNum->SetText(Times(available));
        if (_remakeItemUseNum) _remakeItemUseNum->SetText(Times(accessory->ReinforcementQuantity()));
        if (_ticketNum) _ticketNum->SetText(Times(tickets));
        if (_ticketUseNum) _ticketUseNum->SetText(Times(USE_TICKET_NUM));
        // The icon loads are not awaited, so the numbers, the message and the button are set
        // without waiting for them.
        host::Forget(LoadIcon(_remakeImage, data.Category, data.Id));
        host::Forget(LoadIcon(_ticketImage, ItemCategory::Ticket, REMAKE_TICKET_ID));
        host::Forget(LoadIcon(_afterItemImage, data.Category, accessory->ReinforcementId()));
        if (_placedIconImage)
            _placedIconImage->SetEnabled(APIHelper::IsUsedAsMiniInterior(data.Id, data.Category));
        // When the remake is possible the message is left alone, and the question set by the
        // template stands.
        if (!_possible && _text) _text->SetMessageId(ITEM_SHORTAGE_ID);
    } else {
        host::Forget(LoadIcon(_noRemakeImage, data.Category, data.Id));
        if (_text) _text->SetMessageId(NO_REMAKE_ID);
    }

    if (_okButton) _okButton->SetInteractable(_possible);
    if (!_possible) {
        if (_okButtonBackColor) _okButtonBackColor->SetColor(COLOR_FRAME);
        if (_okButtonTextColor) _okButtonTextColor->SetColor(COLOR_TEXT);
    }
    const host::Ref<RemakeDialog> self(this);
    // The handler holds a Ref and not a bare pointer, so a click that arrives after the dialog is
    // gone does nothing.
    OnOKButtonClick = [self] {
        if (self) host::Forget(self->OnTapRemakeOKButton());
    };
}

host::Task<void> RemakeDialog::OnTapRemakeOKButton() {
    // Without data, or when the remake is not possible or has already been started, the tap ends
    // here with a finished task.
    if (!_data || !_possible) return host::CompletedTask();
    // Both are copied before the close, because the dialog and its members may not outlast it.
    auto data = *_data;
    auto onAfterRemake = _onAfterRemake;
    // Once only: the dialog goes now and the flow lives on without it.
    _possible = false;
    DialogManager::Close(nullptr);
    return Remake(std::move(data), std::move(onAfterRemake));
}

// Static and with its parameters taken by value, so that the coroutine owns them across each
// suspension. The overlay goes on at the start, and each way out switches it off again: no answer,
// success and refusal.
host::Task<void> RemakeDialog::Remake(ItemContentView::ItemContentViewData data,
                                      std::function<void()> onAfterRemake) {
    Overlay(true);
    SoundManager::PlaySe(SoundManager::WameloSE::Itembuy);
    std::int32_t result = 0;
    try {
        auto asking = APIServer::AccessoryReinforce(data.Id);
        result = co_await asking;
    } catch (const std::exception& e) {
        // No answer: nothing to merge and nothing to tell.
        Overlay(false);
        Log().Error("RemakeDialog: the remake of accessory " + std::to_string(data.Id) +
                    " gave no answer: " + e.what());
        co_return;
    }

    if (result == 1) {
        // The change is merged before the success dialog is created, so a failure to create that
        // dialog costs only the display and not the new data.
        APIItemManager::UpdateUserData();
        MainHeader::UpdateMainHeader();
        // Runs when the success dialog is closed: the caller's action comes first, if there is
        // one, and then the close itself.
        DialogManager::Action onClose = [onAfterRemake] {
            if (onAfterRemake) onAfterRemake();
            DialogManager::Close(nullptr);
        };
        try {
            auto creating = DialogManager::Create<SuccessRemakeDialog>(std::move(onClose), nullptr, nullptr);
            host::Ref<SuccessRemakeDialog> success = co_await creating;
            if (success) success->SetingDialog(data);
        } catch (const std::exception& e) {
            // The error is only logged, so the overlay below is still switched off.
            Log().Error(std::string("RemakeDialog: no success dialog: ") + e.what());
        }
        Overlay(false);
        co_return;
    }

    std::int32_t text = MsgError;
    if (result == 2 || result == 3) {
        // The same number as ITEM_SHORTAGE_ID, which is a member of each instance and so out of
        // reach of this static method.
        text = 10255;
    } else if (result == 4) {
        text = MsgStorageFull;
    } else {
        host::Log::Warning("Remake failed.");
    }
    // Counted before the message dialog is requested, so that its arrival shows as a rise: with 1
    // dialog open before, the wait ends at 2. A task that has already completed ends the wait too,
    // as the count might then never rise.
    const int before = DialogManager::GetDialogCount();
    auto telling = DialogManager::CreateCommonDialogOk(MsgErrorTitle, text, nullptr);
    const auto opened = [&telling, before] {
        return telling.IsCompleted() || DialogManager::GetDialogCount() > before;
    };
    auto waiting = host::WaitUntilAsync(opened);
    co_await waiting;
    // The overlay covers the screen until the message is up, and is lifted before the flow waits
    // for the message task to finish.
    Overlay(false);
    co_await telling;
}

// Passes this dialog as the owner of the load; OnDestroy releases sprites by that same parent.
host::Task<void> RemakeDialog::LoadIcon(host::Ref<host::Image> image, ItemCategory category,
                                        std::int32_t id) {
    return ShowItemIcon(std::move(image), category, id, host::Ref<host::Component>(this), Log(),
                        "RemakeDialog");
}

void RemakeDialog::OnDestroy() {
    // The images let go of their sprites before the release, so that none still refers to one that
    // was given back. The placed mark is left out because it gets no icon from LoadIcon.
    for (const auto& image : {_remakeImage, _ticketImage, _afterItemImage, _noRemakeImage})
        if (image) image->SetSprite(nullptr);
    ResourceLoader::ReleaseSpriteByParent(host::Ref<host::Object>(this));
}

// Swaps each template reference for its counterpart in the copy; without this the copy would go on
// changing the template's own objects. The data, the callback and the verdict are not mapped, as
// SetingDialog sets them.
void RemakeDialog::OnCopied(const host::CopyMap& map) {
    _remakeObj = map.Map(_remakeObj);
    _noRemakeObj = map.Map(_noRemakeObj);
    _remakeImage = map.Map(_remakeImage);
    _placedIconImage = map.Map(_placedIconImage);
    _remakeItemNum = map.Map(_remakeItemNum);
    _remakeItemUseNum = map.Map(_remakeItemUseNum);
    _noRemakeImage = map.Map(_noRemakeImage);
    _ticketImage = map.Map(_ticketImage);
    _ticketNum = map.Map(_ticketNum);
    _ticketUseNum = map.Map(_ticketUseNum);
    _afterItemImage = map.Map(_afterItemImage);
    _text = map.Map(_text);
    _okButton = map.Map(_okButton);
    _okButtonBackColor = map.Map(_okButtonBackColor);
    _okButtonTextColor = map.Map(_okButtonTextColor);
    _closeButton = map.Map(_closeButton);
}

// ---- The template ----

namespace {

namespace T = ItemDetailTemplate;

host::Ref<host::Image> Icon(const host::Ref<host::GameObject>& parent, const char* name,
                            host::Vector2 position) {
    return RewardLayout::Picture(parent, name, position, {180, 180});
}

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    // Built inactive, so that a copy wakes only once it is whole.
    auto root = RewardLayout::DimmedRoot(parent, "RemakeDialog");
    auto dialog = root->AddComponent<RemakeDialog>();
    auto window = T::Place(root, "Window", {0, 0}, {1008, 1100});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    T::Label(window, "Title", {0, 470}, {900, 80}, 52)->SetText(InLanguage(Wordings::Remake));

    // The source and the ticket on the left, the result on the right.
    auto remake = T::Place(window, "Remake", {0, 170}, {1008, 500});
    dialog->_remakeObj = remake;
    dialog->_remakeImage = Icon(remake, "RemakeImage", {-300, 120});
    auto placed = T::Place(remake, "PlacedIcon", {-370, 190}, {50, 50})->AddComponent<host::Image>();
    placed->SetColor({0.95f, 0.55f, 0.2f, 1});
    // The mark lies over the corner of the source icon and must not catch taps.
    placed->SetRaycastTarget(false);
    placed->SetEnabled(false);
    dialog->_placedIconImage = placed;
    dialog->_remakeItemNum = T::Label(remake, "RemakeItemNum", {-400, 0}, {180, 50}, 34);
    dialog->_remakeItemUseNum = T::Label(remake, "RemakeItemUseNum", {-200, 0}, {180, 50}, 34);
    dialog->_ticketImage = Icon(remake, "TicketImage", {-300, -120});
    dialog->_ticketNum = T::Label(remake, "TicketNum", {-400, -230}, {180, 50}, 34);
    dialog->_ticketUseNum = T::Label(remake, "TicketUseNum", {-200, -230}, {180, 50}, 34);
    T::Label(remake, "Arrow", {0, 0}, {120, 80}, 60)->SetText("→");
    dialog->_afterItemImage = Icon(remake, "AfterItemImage", {300, 0});

    // Fills the same place as the Remake panel and starts hidden; SetingDialog then activates
    // exactly one of the two.
    auto noRemake = T::Place(window, "NoRemake", {0, 170}, {1008, 500});
    noRemake->SetActive(false);
    dialog->_noRemakeObj = noRemake;
    dialog->_noRemakeImage = Icon(noRemake, "NoRemakeImage", {0, 0});

    auto text = T::Label(window, "Text", {0, -170}, {900, 120}, 36);
    auto binding = text->gameObject().AddComponent<LocalizationText>();
    binding->_text = text;
    // The default message, set while the root is still inactive; SetingDialog replaces it only
    // when the remake is not possible.
    binding->_messageId = RemakeDialog::MsgRemakeQuestion;
    dialog->_text = binding;

    dialog->_closeButton =
        T::Button(window, "CloseButton", {-220, -400}, {380, 140}, -1, InLanguage(Wordings::Cancel));
    dialog->_okButton =
        T::Button(window, "OKButton", {220, -400}, {380, 140}, -1, InLanguage(Wordings::Remake));
    // These are the parts SetingDialog recolours when OK is disabled. The text is looked up as the
    // button's first child, so the lookup depends on the child order that T::Button produces.
    dialog->_okButtonBackColor = dialog->_okButton->gameObject().GetComponent<host::Image>();
    dialog->_okButtonTextColor = dialog->_okButton->gameObject().GetChild(0)->GetComponent<host::Text>();
    root->SetActive(true);
    return root;
}

}  // namespace

void RemakeDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, Build); }

}  // namespace Wamelo
