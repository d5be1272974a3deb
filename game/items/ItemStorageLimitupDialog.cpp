/*
 * Offers the two ways to extend the item capacity and carries the chosen one through after the
 * dialog has closed. Both buttons go through Leave, which saves the opener's callback in a Road
 * and closes the dialog; the ticket then starts Extend at once, the advertisement only from its
 * reward callback. Extend asks the server and starts one outcome flow by the result code. Because
 * the dialog may be gone by then, these steps are static and their tasks are held in extending_
 * and outcome_, not in the instance.
 */
#include "game/items/ItemStorageLimitupDialog.h"

#include <exception>
#include <span>
#include <utility>

#include "framework/core/CompositeFormat.h"
#include "framework/core/Logger.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/language/Wording.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/ItemListDialog.h"
#include "game/items/RewardAdManager.h"
#include "game/items/RewardLayout.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

// Does nothing when there is no loading screen instance.
void Overlay(bool on) {
    if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(on, true);
}

void HeaderAndFooterOff() {
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
}

// Null when the data, its user list or the list's first entry is missing, so callers have to check
// before reading the capacity.
std::shared_ptr<OpenApi::Model::User> FirstUser() {
    const auto& data = APIItemManager::UserData();
    if (!data || !data->User() || data->User()->empty()) return nullptr;
    return data->User()->front();
}

}  // namespace

Pallex::ILogger& ItemStorageLimitupDialog::Logger() {
    return Pallex::Logger::Get<ItemStorageLimitupDialog>();
}

void ItemStorageLimitupDialog::OnWake() {
    // The listeners hold a reference instead of the bare pointer, so a tap that arrives after the
    // dialog is destroyed does nothing.
    const host::Ref<ItemStorageLimitupDialog> self(this);
    if (_button)
        _button->onClick().AddListener([self] {
            if (self) self->OnClickSkipButton();
        });
    if (_button2)
        _button2->onClick().AddListener([self] {
            if (self) self->OnClickCommercialStart();
        });
}

void ItemStorageLimitupDialog::OnEnable() {
    // The texts are filled on the first enable only; switching the dialog off and on again does
    // not refresh them.
    if (started_) return;
    started_ = true;
    const std::int32_t tickets = APIHelper::GetTicketQuantity(CMSkipTicket);
    if (_ticketCount) _ticketCount->SetText("\u00D7" + std::to_string(tickets));
    // Without a ticket the button is both disabled and recoloured by hand, frame and label
    // separately.
    if (tickets <= 0) {
        if (_button) _button->SetInteractable(false);
        if (_imageFrame) _imageFrame->SetColor(_colorFrame);
        if (_FrameText) _FrameText->SetColor(_colorText);
    }
    const auto user = FirstUser();
    const std::int32_t capacity = user ? user->ItemCapacity() : 0;
    if (_beforeCapacity) _beforeCapacity->SetText(std::to_string(capacity));
    // A preview worked out locally: a capacity of 100 shows 100 and 105, and without a user it
    // shows 0 and 5. The stored capacity changes only when the server's diff is merged.
    if (_afterCapacity) _afterCapacity->SetText(std::to_string(capacity + ExtendCount));
    // Missing advertisement data counts as none left, which disables the advertisement button
    // below.
    const std::int32_t left = APIServer::UserAd ? APIServer::UserAd->ItemCount() : 0;
    if (_timesLeft) {
        const auto format = _timesLeft->gameObject().GetComponentInChildren<LocalizationText>(true);
        const Pallex::TextArg values[] = {left};
        // A faulty format must not escape from here: the check after it, which disables the
        // advertisement button at zero, would be skipped. The bare number is shown instead.
        try {
            _timesLeft->SetText(Pallex::CompositeFormat(
                WameloMasterData::GetMessage(format ? format->MessageId() : -1), values));
        } catch (const std::exception& e) {
            Logger().Warn(std::string("ItemStorageLimitupDialog: the times-left text does not format: ") +
                          e.what());
            _timesLeft->SetText(std::to_string(left));
        }
    }
    if (left <= 0 && _button2) _button2->SetInteractable(false);
}

// Runs first on both roads. The callback is copied into the Road before Close, since the dialog's
// members may not be read afterwards; the callers then use only the returned Road and static
// members.
std::shared_ptr<ItemStorageLimitupDialog::Road> ItemStorageLimitupDialog::Leave() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    Overlay(true);
    auto road = std::make_shared<Road>();
    road->onCapacityUpdate = OnCapacityUpdate;
    DialogManager::Close(host::Ref<DialogParent>(this));
    // Written after Close, so that both flags end up false whatever the closing did to them.
    HeaderAndFooterOff();
    return road;
}

void ItemStorageLimitupDialog::OnClickSkipButton() {
    auto road = Leave();
    extending_ = std::make_unique<host::Task<void>>(Extend(std::move(road), true));
}

void ItemStorageLimitupDialog::OnClickCommercialStart() {
    auto road = Leave();
    // The callbacks capture the Road or nothing, not the dialog, which is already closed when they
    // run. The first one starts the extension without a ticket, the second shows the
    // advertisement.
    RewardAdManager::LoadRewardAd(
        [road](const std::optional<std::string>&, const host::ads::Reward&,
               const std::optional<host::ads::AdInfo>&) { GetRewardCallback(road); },
        [](const std::string& msg, const host::ads::AdInfo& adInfo) { ShowAd(msg, adInfo); });
}

void ItemStorageLimitupDialog::ShowAd(const std::string&, const host::ads::AdInfo&) {
    RewardAdManager::ShowRewarded();
}

void ItemStorageLimitupDialog::GetRewardCallback(const std::shared_ptr<Road>& road) {
    extending_ = std::make_unique<host::Task<void>>(Extend(road, false));
}

// Shared end of both roads; useSkipTicket tells the server which one is being paid with. A call
// that throws is logged and opens no message, and a result outside 1 to 4 ends just as silently.
host::Task<void> ItemStorageLimitupDialog::Extend(std::shared_ptr<Road> road, bool useSkipTicket) {
    std::int32_t result = 0;
    bool answered = true;
    try {
        auto asking = APIServer::ItemExtendCapacity(useSkipTicket);
        result = co_await asking;
    } catch (const std::exception& e) {
        answered = false;
        Logger().Error(std::string("ItemExtendCapacity: no answer: ") + e.what());
    }
    if (answered) {
        switch (result) {
            case 1:
                // The outcome is started but not awaited: it lasts until the player taps OK, and
                // awaiting it would keep the overlay up over that message. The diff is fetched
                // right here, as the answer has only just arrived.
                outcome_ =
                    std::make_unique<host::Task<void>>(SuccessLimitUpDialog(road, APIServer::UserDataDiff()));
                break;
            case 2:
                outcome_ = std::make_unique<host::Task<void>>(FailureLimitUp2());
                break;
            // Both codes show the same message; the number itself appears only in the log.
            case 3:
            case 4:
                outcome_ = std::make_unique<host::Task<void>>(FailureLimitUp(result));
                break;
            default:
                break;
        }
    }
    // Reached after a failed call too, because the exception is caught above; the overlay raised
    // in Leave would otherwise stay on.
    Overlay(false);
}

// The order matters: the message is answered first, then the diff is merged, then the displays are
// redrawn from the merged data, and the home status is asked for last.
host::Task<void> ItemStorageLimitupDialog::SuccessLimitUpDialog(
    std::shared_ptr<Road> road, std::shared_ptr<OpenApi::Model::UserDataDiff> diff) {
    auto telling = DialogManager::CreateCommonDialogOk(MSGID_SUCCESS_TITLE, MSGID_SUCCESS_DETAIL, MSGID_OK,
                                                       [] { OnCloseDialog(); });
    try {
        co_await telling;
    } catch (const std::exception& e) {
        // The extension is done on the server whether or not its message could be shown.
        Logger().Error(std::string("ItemExtendCapacity: the success message failed: ") + e.what());
    }
    // The diff the extension answered, even if another answer came in meanwhile.
    APIServer::SetUserDataDiff(std::move(diff));
    // Takes no argument and works on the diff set just before, so the two calls belong together
    // with no wait between them.
    APIItemManager::UpdateUserData();
    RedrawFillLevel();
    // Runs in addition to the redraw above, which reaches only an open inventory; the opener may
    // have set no callback.
    if (road->onCapacityUpdate) road->onCapacityUpdate();
    try {
        auto status = APIServer::HomeStatus();
        co_await status;
    } catch (const std::exception& e) {
        // Only a warning, since the new capacity is already merged and drawn at this point.
        Logger().Warn(std::string("ItemExtendCapacity: the home status gave no answer: ") + e.what());
    }
}

host::Task<void> ItemStorageLimitupDialog::FailureLimitUp(std::int32_t result) {
    Logger().Error("FailureLimitUp: ItemExtendCapacity Failure Result " + std::to_string(result));
    auto telling = DialogManager::CreateCommonDialogOk(MSGID_ERROR_TITLE, MSGID_FAILURE_DETAIL, MSGID_OK,
                                                       [] { OnCloseDialog(); });
    co_await telling;
}

host::Task<void> ItemStorageLimitupDialog::FailureLimitUp2() {
    Logger().Error("FailureLimitUp2: ItemExtendCapacity Failure Result 2");
    // Unlike the other outcomes, this message is given no OK handler, so OnCloseDialog is not run
    // from here.
    auto telling = DialogManager::CreateCommonDialogOk(MSGID_ERROR_TITLE, MSGID_ERROR_DETAIL);
    co_await telling;
}

void ItemStorageLimitupDialog::OnCloseDialog() {
    // The handler captures nothing and so has no reference to the message; it passes an empty one.
    DialogManager::Close(host::Ref<DialogParent>());
    HeaderAndFooterOff();
}

void ItemStorageLimitupDialog::RedrawFillLevel() {
    // Looked up at the moment of need, because the inventory may have closed while the server was
    // asked; with none open, nothing is drawn.
    if (auto lists = host::GameObject::FindObjectOfType<ItemListsController>())
        lists->UpdateItemCapacityCount();
}

void ItemStorageLimitupDialog::OnCopied(const host::CopyMap& map) {
    _beforeCapacity = map.Map(_beforeCapacity);
    _afterCapacity = map.Map(_afterCapacity);
    _timesLeft = map.Map(_timesLeft);
    _ticketCount = map.Map(_ticketCount);
    _button = map.Map(_button);
    _button2 = map.Map(_button2);
    _imageFrame = map.Map(_imageFrame);
    _FrameText = map.Map(_FrameText);
    // A copy has to fill its own texts on its first enable, even if the object it was copied from
    // has already been enabled.
    started_ = false;
}

// The tasks are static and would otherwise carry over from one test to the next.
void ItemStorageLimitupDialog::ResetForTests() {
    extending_.reset();
    outcome_.reset();
}

}  // namespace Wamelo

// ---- The template ----

namespace Wamelo {

namespace {

using namespace RewardLayout;

// The times-left format: "{0}" is the number of advertisement extensions left.
constexpr std::int32_t kTimesLeftFormat = 10211;

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    auto root = DimmedRoot(parent, "ItemStorageLimitupDialog");
    auto dialog = root->AddComponent<ItemStorageLimitupDialog>();
    DialogLayout::OpenAndClose(root, "ItemStorageLimitupDialog");

    auto window = Place(root, "Window", {0, 0}, {960, 1100});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    // The wording is chosen while the template is built, whereas the times-left text is read from
    // the master data when the dialog is first enabled.
    Label(window, "Title", {0, 470}, {880, 90}, 52)
        ->SetText(InLanguage({"持ち物の上限を増やす", "Raise the item limit", "增加持有上限"}));
    dialog->_beforeCapacity = Label(window, "BeforeCapacity", {-220, 300}, {300, 100}, 64);
    Label(window, "Arrow", {0, 300}, {120, 100}, 64)->SetText("\u2192");
    dialog->_afterCapacity = Label(window, "AfterCapacity", {220, 300}, {300, 100}, 64);

    auto ticket = Place(window, "TicketButton", {0, 60}, {640, 170});
    dialog->_imageFrame = ticket->AddComponent<host::Image>();
    dialog->_imageFrame->SetColor({0.98f, 0.8f, 0.42f, 1});
    dialog->_button = ticket->AddComponent<host::Button>();
    // The frame is at once the button's graphic and the image OnEnable greys when no ticket is
    // left.
    dialog->_button->SetTargetGraphic(dialog->_imageFrame);
    dialog->_FrameText = Label(ticket, "Label", {-60, 0}, {440, 170}, 44);
    dialog->_FrameText->SetText(InLanguage({"チケットを使う", "Use a ticket", "使用票券"}));
    dialog->_ticketCount = Label(ticket, "TicketCount", {230, 0}, {160, 170}, 44);

    dialog->_button2 = Pressable(window, "AdButton", {0, -170}, {640, 170}, -1,
                                 InLanguage(Wordings::WatchVideo), {0.55f, 0.8f, 0.95f, 1});
    dialog->_timesLeft = Label(window, "TimesLeft", {0, -300}, {800, 70}, 36);
    // The format's own label stays empty: the dialog writes the formatted text.
    auto formatObject = Place(dialog->_timesLeft->GameObjectRef(), "Format", {0, 0}, {0, 0});
    auto formatText = formatObject->AddComponent<host::Text>();
    // Switched off so that it draws nothing; the object is there to carry the message id that
    // OnEnable looks up among the label's children.
    formatText->SetEnabled(false);
    auto format = formatObject->AddComponent<LocalizationText>();
    format->_text = formatText;
    format->_messageId = kTimesLeftFormat;

    CloseButton(window, {0, -460}, {420, 140}, dialog);
    // Comes after the buttons are assigned, because OnWake binds only those it finds set.
    root->SetActive(true);
    return root;
}

}  // namespace

void ItemStorageLimitupDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(TemplateAddress, Build);
}

}  // namespace Wamelo
