/*
 * Sells more album room for a ticket or a watched ad, and builds the dialog that offers it.
 * UpdateCount fills in the numbers and disables a way to pay that has run out. Either tap copies
 * the callback, calls Leave to close the dialog under the loading overlay, and ends in
 * ExtendCapacity, directly for a ticket or from the ad's reward callback. From there on the code
 * is static and touches no dialog member, as the dialog may already be gone. The server's result
 * code then picks the dialog shown, and the overlay is lifted last.
 */
#include "game/journey/photo/PhotoStorageLimitupDialog.h"

#include <exception>
#include <span>
#include <utility>

#include "framework/core/CompositeFormat.h"
#include "framework/core/Logger.h"
#include "game/foundation/dialogs/DialogLayout.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/language/Wording.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/RewardAdManager.h"
#include "game/journey/photo/AlbumSubscene.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

// The ticket whose quantity is shown on the ticket button; at zero or below that button is
// disabled.
constexpr std::int32_t kAdSkipTicket = 10001;
// The format of the ad extensions left, when the template names none.
constexpr std::int32_t kTimesLeftFormat = 10210;

// The static steps that run after the dialog has closed log through this, as they have no _logger
// member to use.
Pallex::ILogger& Log() { return Pallex::Logger::Get<PhotoStorageLimitupDialog>(); }

void Overlay(bool on) {
    if (LoadingScreen* loading = LoadingScreen::Instance().Get()) loading->SwitchScreen(on, true);
}

// Walks user data that may be absent at each level; a gap gives 0, so the dialog would show 0 and
// 5.
std::int32_t AlbumCapacity() {
    const auto& data = APIItemManager::UserData();
    if (!data || !data->User() || data->User()->empty() || !data->User()->front()) return 0;
    return data->User()->front()->AlbumCapacity();
}

// Without ad data the count is 0, which disables the ad button in UpdateCount.
std::int32_t AdExtensionsLeft() { return APIServer::UserAd ? APIServer::UserAd->AlbumCount() : 0; }

}  // namespace

void PhotoStorageLimitupDialog::Start() {
    _logger = &Log();
    UpdateCount();
}

void PhotoStorageLimitupDialog::UpdateCount() {
    const std::int32_t tickets = APIHelper::GetTicketQuantity(kAdSkipTicket);
    if (_ticketCount) _ticketCount->SetText("×" + std::to_string(tickets));
    // The frame and label are recoloured by hand along with the button, so that the whole control
    // looks unavailable.
    if (tickets <= 0) {
        if (_button) _button->SetInteractable(false);
        if (_imageFrame) _imageFrame->SetColor(_colorFrame);
        if (_FrameText) _FrameText->SetColor(_colorText);
    }
    const std::int32_t capacity = AlbumCapacity();
    if (_beforeCapacity) _beforeCapacity->SetText(std::to_string(capacity));
    // With a capacity of 30 the two labels read 30 and 35.
    if (_afterCapacity) _afterCapacity->SetText(std::to_string(capacity + CapacityStep));
    const std::int32_t left = AdExtensionsLeft();
    if (_timesLeft) {
        auto format = _timesLeft->gameObject().GetComponentInChildren<LocalizationText>(true);
        // A positive message id on the label wins; a missing component or an id of 0 or less falls
        // back to kTimesLeftFormat.
        const std::int32_t id = format && format->MessageId() > 0 ? format->MessageId() : kTimesLeftFormat;
        const Pallex::TextArg values[] = {Pallex::TextArg(left)};
        // A message that cannot be formatted must not stop the dialog from opening: the bare
        // number is shown instead, and the code below still sets the ad button.
        try {
            _timesLeft->SetText(Pallex::CompositeFormat(WameloMasterData::GetMessage(id), values));
        } catch (const std::exception& e) {
            _logger->Error(std::string("UpdateCount: the times left cannot be shown: ") + e.what());
            _timesLeft->SetText(std::to_string(left));
        }
    }
    if (left <= 0 && _button2) _button2->SetInteractable(false);
}

// Shared exit for both ways to pay. Callers copy OnCapacityUpdate beforehand, because closing may
// destroy this object and its members.
void PhotoStorageLimitupDialog::Leave() {
    // The dialog is on its way out: a second tap meanwhile must not pay again.
    _chosen = true;
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    // The overlay goes up before the dialog closes and stays through the request, until
    // ExtendCapacity takes it down.
    Overlay(true);
    DialogManager::Close(host::Ref<DialogParent>());
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
}

void PhotoStorageLimitupDialog::OnClickSkipButton() {
    if (_chosen) return;
    // Copied before Leave, then moved into the static task, which keeps it alive until the answer
    // has been handled.
    auto onCapacityUpdate = OnCapacityUpdate;
    Leave();
    host::Forget(ExtendCapacity(true, std::move(onCapacityUpdate)));
}

void PhotoStorageLimitupDialog::OnClickCommercialStart() {
    if (_chosen) return;
    auto onCapacityUpdate = OnCapacityUpdate;
    Leave();
    // The second callback shows the ad once it has loaded; the first asks for the extension once
    // the reward is granted. Neither captures the dialog, which Leave has already closed.
    RewardAdManager::LoadRewardAd(
        [onCapacityUpdate](const std::optional<std::string>&, const host::ads::Reward&,
                           const std::optional<host::ads::AdInfo>&) {
            host::Forget(ExtendCapacity(false, onCapacityUpdate));
        },
        [](const std::string&, const host::ads::AdInfo&) { RewardAdManager::ShowRewarded(); });
}

host::Task<void> PhotoStorageLimitupDialog::ExtendCapacity(bool useTicket,
                                                           std::function<void()> onCapacityUpdate) {
    // Stays 0 when the request throws, and 0 falls into HandleResult's default branch, so no
    // result dialog is opened for it here.
    std::int32_t result = 0;
    try {
        auto extending = APIServer::AlbumExtendCapacity(useTicket);
        result = co_await extending;
    } catch (const std::exception& e) {
        Log().Error(std::string("AlbumExtendCapacity: no answer: ") + e.what());
    }
    auto handling = HandleResult(result, std::move(onCapacityUpdate));
    co_await handling;
    // Reached after the result is handled; on success that includes waiting for the home status,
    // so the overlay covers that request too.
    Overlay(false);
}

host::Task<void> PhotoStorageLimitupDialog::HandleResult(std::int32_t result,
                                                         std::function<void()> onCapacityUpdate) {
    // 1 is success, 2 shows the general error, and 3 and 4 share one failure text and differ only
    // in the logged number.
    switch (result) {
        case 1: {
            auto succeeding = SuccessLimitUpDialog(std::move(onCapacityUpdate));
            co_await succeeding;
            break;
        }
        case 2:
            FailureLimitUp2();
            break;
        case 3:
        case 4:
            FailureLimitUp(result);
            break;
        default:
            // An error answer has had its dialog already.
            break;
    }
}

host::Task<void> PhotoStorageLimitupDialog::SuccessLimitUpDialog(std::function<void()> onCapacityUpdate) {
    DialogParent::Action onOk = [] { OnCloseDialog(); };
    // The dialog is started without waiting for its OK, so the refresh below goes on while it is
    // open.
    host::Forget(DialogManager::CreateCommonDialogOk(SUCCESS_TITLE, SUCCESS_TEXT, OK_LABEL, onOk));
    // The user data is updated before the callback runs, so a listener that reads the capacity
    // does so after this call.
    APIItemManager::UpdateUserData();
    if (onCapacityUpdate) onCapacityUpdate();
    // The extension has already succeeded at this point; a failed status request is logged and
    // changes nothing else.
    try {
        auto status = APIServer::HomeStatus();
        co_await status;
    } catch (const std::exception& e) {
        Log().Error(std::string("SuccessLimitUpDialog: the home status gave no answer: ") + e.what());
    }
}

void PhotoStorageLimitupDialog::FailureLimitUp(std::int32_t result) {
    Log().Error("AlbumExtendCapacity Failure Result" + std::to_string(result));
    DialogParent::Action onOk = [] { OnCloseDialog(); };
    host::Forget(DialogManager::CreateCommonDialogOk(MSGID_ERROR_TITLE, FAILURE_TEXT, OK_LABEL, onOk));
}

void PhotoStorageLimitupDialog::FailureLimitUp2() {
    Log().Error("AlbumExtendCapacity Failure Result 2");
    // No OK action is passed, so OnCloseDialog is not attached to this dialog, unlike the other
    // two results.
    host::Forget(DialogManager::CreateCommonDialogOk(MSGID_ERROR_TITLE, MSGID_ERROR_DETAIL));
}

void PhotoStorageLimitupDialog::OnCloseDialog() {
    DialogManager::Close(host::Ref<DialogParent>());
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
    // The album may not be open, in which case there is no counter to refresh.
    if (auto album = host::GameObject::FindObjectOfType<AlbumSubscene>()) album->UpdateAlbumCapacityCount();
}

namespace {

using Ref = host::Ref<host::GameObject>;

Ref Place(const Ref& parent, const char* name, host::Vector2 position, host::Vector2 size) {
    return DialogLayout::Place(parent, name, position, size);
}

// With the default id of -1 the text stays plain and the caller sets it; an id of 0 or more adds a
// LocalizationText that carries it.
host::Ref<host::Text> Label(const Ref& parent, const char* name, host::Vector2 position, host::Vector2 size,
                            std::int32_t messageId = -1, bool localize = true) {
    auto text = Place(parent, name, position, size)->AddComponent<host::Text>();
    text->SetFontSize(44);
    text->SetAlignment(host::Text::Alignment::MiddleCenter);
    // Labels sit on top of buttons, so they must not take the taps meant for them.
    text->SetRaycastTarget(false);
    if (messageId >= 0) {
        auto binding = text->gameObject().AddComponent<LocalizationText>();
        binding->_text = text;
        binding->_messageId = messageId;
        binding->isLocalize = localize;
    }
    return text;
}

host::Ref<host::Button> Pressable(const Ref& parent, const char* name, host::Vector2 position,
                                  host::Vector2 size) {
    auto object = Place(parent, name, position, size);
    auto image = object->AddComponent<host::Image>();
    image->SetColor({0.98f, 0.9f, 0.78f, 1});
    auto button = object->AddComponent<host::Button>();
    // The button's visual states act on the same image that gives it its background.
    button->SetTargetGraphic(image);
    return button;
}

// Builds the dialog from code and ignores the template's bytes. The root stays inactive until each
// field and listener is set, so the dialog does not start half wired.
Ref Build(const Ref& parent, std::span<const std::uint8_t>) {
    auto root = host::GameObject::Create("PhotoStorageLimitupDialog");
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    root->AddComponent<host::Image>()->SetColor({0, 0, 0, 0.6f});
    auto dialog = root->AddComponent<PhotoStorageLimitupDialog>();
    // The listeners hold this reference and test it before each call, so a tap that arrives after
    // the dialog is gone does nothing.
    const host::Ref<PhotoStorageLimitupDialog> self = dialog;

    auto window = Place(root, "Window", {0, 0}, {960, 1100});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    dialog->_word = Label(window, "Word", {0, 440}, {880, 120});
    dialog->_word->SetText(InLanguage(
        {"アルバムの容量を5枚ふやします", "Make room for 5 more photos in the album", "相簿容量增加5張"}));
    // The offsets -240 and 240 place the two numbers evenly on either side of the arrow at 0.
    dialog->_beforeCapacity = Label(window, "BeforeCapacity", {-240, 260}, {300, 110});
    Label(window, "Arrow", {0, 260}, {120, 110})->SetText("→");
    dialog->_afterCapacity = Label(window, "AfterCapacity", {240, 260}, {300, 110});

    dialog->_button = Pressable(window, "TicketButton", {0, 40}, {700, 160});
    // This is the image Pressable added, kept so that UpdateCount can grey it when there are no
    // tickets.
    dialog->_imageFrame = dialog->_button->gameObject().GetComponent<host::Image>();
    dialog->_FrameText = Label(dialog->_button->GameObjectRef(), "Label", {-100, 0}, {460, 140});
    dialog->_FrameText->SetText(InLanguage({"チケットで拡張", "Use a ticket", "使用票券擴充"}));
    dialog->_ticketCount = Label(dialog->_button->GameObjectRef(), "TicketCount", {250, 0}, {180, 140});
    dialog->_button->onClick().AddListener([self] {
        if (self) self->OnClickSkipButton();
    });

    dialog->_button2 = Pressable(window, "AdButton", {0, -170}, {700, 160});
    Label(dialog->_button2->GameObjectRef(), "Label", {-100, 0}, {460, 140})
        ->SetText(InLanguage({"動画を見て拡張", "Watch a video", "觀看影片擴充"}));
    // The id is stored with localize off because UpdateCount reads it as a format and writes the
    // finished text itself.
    dialog->_timesLeft =
        Label(dialog->_button2->GameObjectRef(), "TimesLeft", {250, 0}, {180, 140}, kTimesLeftFormat, false);
    dialog->_button2->onClick().AddListener([self] {
        if (self) self->OnClickCommercialStart();
    });

    auto close = Pressable(window, "CloseButton", {0, -420}, {400, 140});
    Label(close->GameObjectRef(), "Label", {0, 0}, {380, 120}, 1024);
    close->onClick().AddListener([self] {
        if (self) self->OnClickCloseButton();
    });
    // Activated last, once the whole tree is in place.
    root->SetActive(true);
    return root;
}

}  // namespace

// Must run before the dialog is first requested by TemplateAddress, as Build is found through this
// registration.
void PhotoStorageLimitupDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(TemplateAddress, Build);
}

}  // namespace Wamelo
