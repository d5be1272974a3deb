/*
 * Shows a channel's reward and the owned tickets, passes button presses on to listeners, and
 * builds the dialog's template. The dialog knows nothing of ads or the server: the
 * CommercialManager placed on the same root adds itself to the two listener lists and calls
 * SetReward. Ticket and reward icons load in separate coroutines, each of which checks after its
 * wait that the dialog still exists. Both sprites are booked under the dialog as owner, and
 * OnDestroy gives them back together.
 */
#include "game/items/ConfirmCMWatchDialog.h"

#include <exception>
#include <span>
#include <string>

#include "framework/core/Logger.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/language/Wording.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/CMDialog.h"
#include "game/items/CommercialManager.h"
#include "game/items/RewardLayout.h"
#include "game/session/data/APIHelper.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Sprite.h"
#include "host/graphics/Texture2D.h"

namespace Wamelo {

namespace {

Pallex::ILogger& Log() { return Pallex::Logger::Get<ConfirmCMWatchDialog>(); }

void Raise(const std::vector<std::function<void()>>& listeners) {
    // A listener may change the list (or close the dialog): the copy is what is raised.
    const auto copy = listeners;
    // Listeners run in list order, and empty functions are passed over, since calling an empty
    // std::function throws.
    for (const auto& listener : copy)
        if (listener) listener();
}

}  // namespace

void ConfirmCMWatchDialog::Start() { ticketUpdate(); }

void ConfirmCMWatchDialog::OnCmButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::OK);
    Raise(OnCmButtonAction);
}

void ConfirmCMWatchDialog::OnClickSkipButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::OK);
    Raise(OnSkipTicketAction);
}

// With 3 tickets the label reads "×3" and the skip look is switched on; with 0 it reads "×0", the
// button stops taking presses and the look is switched off. The count is read once per call, so a
// change in the owned tickets shows only after another call.
void ConfirmCMWatchDialog::ticketUpdate() {
    const std::int32_t tickets = APIHelper::GetTicketQuantity(CMSkipTicket);
    if (_ticketCount) _ticketCount->SetText("\u00D7" + std::to_string(tickets));
    if (tickets == 0 && _button) _button->SetInteractable(false);
    // The task is kept in the member so that it lives as long as the dialog and TicketLoading can
    // hand it out; another call replaces it.
    ticketLoading_ = std::make_unique<host::Task<void>>(LoadTicket());
    if (_skipButton) _skipButton->SwitchActive(tickets != 0);
}

host::Task<void> ConfirmCMWatchDialog::LoadTicket() {
    // Taken before the wait: afterwards `this` may be gone, and only the Ref can tell.
    const host::Ref<ConfirmCMWatchDialog> self(this);
    const auto category = APIHelper::ItemCategory::Ticket;
    const auto info = APIHelper::GetItemMasterInfo(CMSkipTicket, category);
    host::SpritePtr sprite;
    try {
        // The owner given here is the key under which OnDestroy releases the sprite; a load under
        // another owner would not be covered by that release.
        auto loading = ResourceLoader::LoadSpriteIcon(category, CMSkipTicket, ResourceLoader::Owner(self),
                                                      DestroyToken());
        sprite = co_await loading;
    } catch (const std::exception& e) {
        // For a living dialog the failure is only logged and the method goes on with an empty
        // sprite, so the ticket's name and description are still set.
        if (!self) co_return;
        Log().Error(std::string("ConfirmCMWatchDialog: no ticket icon: ") + e.what());
    }
    if (!self || !_ticket) co_return;
    if (sprite)
        if (auto image = _ticket->gameObject().GetComponent<host::Image>()) image->SetSprite(sprite);
    // Name and description are optional in the master info; a missing one becomes an empty text.
    _ticket->SetItemContentData(info.Name.value_or(""), info.Info.value_or(""), sprite, category);
}

host::Task<void> ConfirmCMWatchDialog::SetReward(std::int32_t rewardiD) {
    const host::Ref<ConfirmCMWatchDialog> self(this);
    auto loading = LoadChannelReward(rewardiD, self, Log(), "ConfirmCMWatchDialog");
    const ChannelReward reward = co_await loading;
    // An unknown id, a failed icon and a vanished owner all arrive as an empty commercial, so past
    // this line both the row and its sprite are there.
    if (!self || !reward.commercial) co_return;
    if (_reward) _reward->SetSprite(reward.sprite);
    if (_rewardCreater) {
        const auto category = RewardCategory(*reward.commercial);
        const auto info = APIHelper::GetItemMasterInfo(reward.commercial->ItemId(), category);
        // The detail gets the same sprite as the icon, so one load serves both and one release
        // covers them.
        _rewardCreater->SetItemContentData(info.Name.value_or(""), info.Info.value_or(""), reward.sprite,
                                           category);
    }
}

// The images let go of their sprites before the release, so that none still points to a picture
// that has been given back.
void ConfirmCMWatchDialog::OnDestroy() {
    if (_reward) _reward->SetSprite(nullptr);
    if (_ticket)
        if (auto image = _ticket->gameObject().GetComponent<host::Image>()) image->SetSprite(nullptr);
    ResourceLoader::ReleaseSpriteByParent(ResourceLoader::Owner(host::Ref<ConfirmCMWatchDialog>(this)));
}

// Points the copy's references at its own parts instead of the template's. A new reference to a
// part of the dialog needs a line here, or the copy would go on changing the template. The
// listener lists are not mapped; CommercialManager::Start fills them.
void ConfirmCMWatchDialog::OnCopied(const host::CopyMap& map) {
    _ticketCount = map.Map(_ticketCount);
    _skipButton = map.Map(_skipButton);
    _count = map.Map(_count);
    _reward = map.Map(_reward);
    _rewardCreater = map.Map(_rewardCreater);
    _ticket = map.Map(_ticket);
    _button = map.Map(_button);
}

// ---- The templates ----

namespace {

using namespace RewardLayout;

host::Ref<host::GameObject> BuildConfirmation(const host::Ref<host::GameObject>& parent,
                                              std::span<const std::uint8_t>) {
    auto root = DimmedRoot(parent, "ConfirmCMWatchDialog");
    auto dialog = root->AddComponent<ConfirmCMWatchDialog>();
    auto manager = root->AddComponent<CommercialManager>();
    // Without this link the manager's Start would add no listeners, and both buttons would only
    // play their sound.
    manager->_cmWatchDialog = dialog;

    auto window = Place(root, "Window", {0, 0}, {960, 1200});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    auto wording = Label(window, "Wording", {0, 470}, {860, 120}, 40);
    wording->SetColor(kInk);
    wording->SetText(InLanguage(
        {"動画を見て報酬を受け取りますか？", "Watch a video to get the reward?", "要觀看影片領取獎勵嗎？"}));
    // ItemIcon returns the image and fills `_rewardCreater` through the last argument, so icon and
    // detail belong to the same part.
    dialog->_reward = ItemIcon(window, "Reward", {0, 240}, {280, 280}, &dialog->_rewardCreater);
    dialog->_count = Label(window, "Count", {0, 60}, {300, 70}, 44);
    dialog->_count->SetColor(kInk);
    auto watch =
        Pressable(window, "WatchButton", {-220, -150}, {400, 150}, -1, InLanguage(Wordings::WatchVideo));
    watch->onClick().AddListener([dialog] {
        if (dialog) dialog->OnCmButton();
    });
    host::Ref<host::Image> frame;
    host::Ref<host::Text> skipWording;
    // The call also hands out the button's frame and wording, which the OkButton look below needs
    // in order to restyle them.
    dialog->_button = Pressable(window, "SkipButton", {220, -150}, {400, 150}, -1,
                                InLanguage(Wordings::UseSkipTicket), kYellow, &frame, &skipWording);
    // The button's look tints its picture white when it can be used, so its colour is the
    // picture's own.
    frame->SetSprite(
        host::Sprite::FromTexture(std::make_shared<host::Texture2D>(4, 4, kYellow.ToColor32()), 100.0f));
    frame->SetColor(host::Color::White());
    // The look and the dialog share one button: ticketUpdate sets its interactable state directly
    // and its appearance through `_skipButton`.
    auto look = dialog->_button->gameObject().AddComponent<OkButton>();
    look->_button = dialog->_button;
    look->_image = frame;
    look->_text = skipWording;
    dialog->_skipButton = look;
    dialog->_button->onClick().AddListener([dialog] {
        if (dialog) dialog->OnClickSkipButton();
    });
    ItemIcon(window, "Ticket", {140, -300}, {90, 90}, &dialog->_ticket);
    dialog->_ticketCount = Label(window, "TicketCount", {260, -300}, {160, 70}, 40);
    dialog->_ticketCount->SetColor(kInk);
    CloseButton(window, {0, -470}, {400, 120}, dialog);
    // Switched on last, when every part and reference is in place.
    root->SetActive(true);
    return root;
}

// A plain dialog about the ad channels with one close button; nothing in the game opens it.
host::Ref<host::GameObject> BuildCMDialog(const host::Ref<host::GameObject>& parent,
                                          std::span<const std::uint8_t>) {
    auto root = DimmedRoot(parent, "CMDialog");
    auto dialog = root->AddComponent<CMDialog>();
    auto window = Place(root, "Window", {0, 0}, {900, 700});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    Label(window, "Wording", {0, 120}, {800, 200}, 40)->SetText("TV");
    CloseButton(window, {0, -230}, {400, 120}, dialog);
    root->SetActive(true);
    return root;
}

}  // namespace

// Has to run before either address is asked for. It covers CMDialog as well, whose builder is
// private to this file.
void ConfirmCMWatchDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(TemplateAddress, BuildConfirmation);
    host::Addressables::RegisterTemplate(CMDialog::TemplateAddress, BuildCMDialog);
}

}  // namespace Wamelo
