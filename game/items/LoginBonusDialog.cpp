/*
 * Receives the login bonus when the dialog is enabled, fills the widgets and starts an animation
 * whose last event unlocks the Get button. From there control goes straight to the reward dialog,
 * or through an offer whose outcomes end in CreateGetRewardItem or ReceiveDoubled. Those two are
 * static and their task sits in the static handing_, because the bonus dialog is closed before
 * they start. They share APIServer::LoginBonusItem, which is read after a receive has been
 * awaited. The second half builds both dialogs' object trees and registers the builders.
 */
#include "game/items/LoginBonusDialog.h"

#include <exception>
#include <span>
#include <utility>

#include "framework/core/Logger.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/language/Wording.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/ConfirmLoginBounusWatchDialog.h"
#include "game/items/RewardAdManager.h"
#include "game/items/RewardDialog.h"
#include "game/items/RewardLayout.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

// Found by the dialog's type, not through an instance, so the static steps can log after the
// dialog is gone.
Pallex::ILogger& Log() { return Pallex::Logger::Get<LoginBonusDialog>(); }

// Without a loading screen this does nothing, so the ad steps need not check for one.
void Overlay(bool on) {
    if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(on, true);
}

// Tests only the reference: an offer that was never made leaves confirmation_ empty and is
// skipped.
void CloseIfOpen(const host::Ref<DialogParent>& dialog) {
    if (dialog) DialogManager::Close(dialog);
}

}  // namespace

void LoginBonusDialog::OnWake() {
    // The listeners hold a Ref and test it on each call, so an event that arrives after the dialog
    // is gone does nothing.
    const host::Ref<LoginBonusDialog> self(this);
    // The reveal's events reach the dialog from the animator on its object.
    RegisterMessage("AnimationEndEvent", [self](const std::string&) {
        if (self) self->AnimationEndEvent();
    });
    RegisterMessage("PlaySEStarEvent", [self](const std::string&) {
        if (self) self->PlaySEStarEvent();
    });
    RegisterMessage("PlaySEHoroscopeEvent", [self](const std::string&) {
        if (self) self->PlaySEHoroscopeEvent();
    });
    RegisterMessage("PlaySERankingEvent", [self](const std::string&) {
        if (self) self->PlaySERankingEvent();
    });
    if (_getButton)
        _getButton->onClick().AddListener([self] {
            if (self) self->OnTapGetButton();
        });
}

// Enabling again must not ask the server for the bonus twice, so started_ is set once and kept.
// The task is stored in a member to live on past this call.
void LoginBonusDialog::OnEnable() {
    if (started_) return;
    started_ = true;
    _logger = &Log();
    receiving_ = std::make_unique<host::Task<void>>(GetLogInBonus());
}

void LoginBonusDialog::OnDestroy() {
    if (!_rewardItem) return;
    // The image lets go of the sprite before the loader releases it, so it never shows a released
    // one. The sprite is the icon loaded in GetLogInBonus.
    const host::SpritePtr sprite = _rewardItem->sprite();
    _rewardItem->SetSprite(nullptr);
    if (sprite) ResourceLoader::ReleaseSprite(sprite);
}

// Points the references at the copy's own widgets. A new widget field set by the builder needs a
// line here too, or a copied dialog would keep the reference of its source.
void LoginBonusDialog::OnCopied(const host::CopyMap& map) {
    _animator = map.Map(_animator);
    _animatorJP = map.Map(_animatorJP);
    _animatorEN = map.Map(_animatorEN);
    _animatorTW = map.Map(_animatorTW);
    _rewardItem = map.Map(_rewardItem);
    _itemCount = map.Map(_itemCount);
    _itemContentDialogCreater = map.Map(_itemContentDialogCreater);
    _rank = map.Map(_rank);
    _word = map.Map(_word);
    _getButton = map.Map(_getButton);
}

// Runs in a fixed order: receive, user data, icon, labels, animation. The animation comes last so
// that the widgets are filled before the reveal plays.
host::Task<void> LoginBonusDialog::GetLogInBonus() {
    const host::Ref<LoginBonusDialog> self(this);
    // Stays 0 when the receive throws, so a missing answer takes the same failure branch as a
    // refusal.
    std::int32_t result = 0;
    try {
        auto receiving = APIServer::LoginbonusReceive(false);
        result = co_await receiving;
    } catch (const std::exception& e) {
        Log().Error(std::string("LoginBonusDialog: the receive gave no answer: ") + e.what());
    }
    // The dialog can be destroyed during any wait, so self is tested again before a member is
    // touched. The wait on the failure message needs no test, since only the log follows it.
    if (!self) co_return;
    const auto bonus = APIServer::LoginBonusItem;
    // Success needs both the result 1 and a bonus object. Otherwise the animator stays disabled,
    // no end event comes, and Get keeps ignoring taps.
    if (result != 1 || !bonus) {
        auto telling =
            DialogManager::CreateCommonDialogOk(MSGREWARDGETFAILUREHEADER, MSGREWARDGETFAILURE, nullptr);
        co_await telling;
        Log().Warn("NoLoginBonus");
        co_return;
    }
    // This is the update OnNoAdButton relies on: handing out the single item later only displays
    // it.
    APIItemManager::UpdateUserData();
    // Rank 3, for example, shows message 1053.
    if (_rank) _rank->SetMessageId(bonus->Rank() + RankMessageBase);
    const auto category = APIHelper::ToItemCategoryFromId(bonus->ItemType());
    // The load is given the dialog's destroy token, so it can also fail because the dialog went
    // away. That is why the handler below tests self before it logs.
    auto loading = ResourceLoader::LoadSpriteIcon(category, bonus->ItemId(),
                                                  ResourceLoader::Section::LoginBonus, DestroyToken());
    host::SpritePtr icon;
    try {
        icon = co_await loading;
    } catch (const std::exception& e) {
        // The reveal goes on without the picture.
        if (!self) co_return;
        Log().Error(std::string("LoginBonusDialog: no icon: ") + e.what());
    }
    if (!self) co_return;
    if (_rewardItem) _rewardItem->SetSprite(icon);
    if (_word) _word->SetText(bonus->RankText().value_or(""));
    // A quantity of 5 reads "×5".
    if (_itemCount) _itemCount->SetText("\u00D7" + std::to_string(bonus->ItemQuantity()));
    if (_itemContentDialogCreater) {
        const auto info = APIHelper::GetItemMasterInfo(bonus->ItemId(), category);
        _itemContentDialogCreater->SetItemContentData(info.Name.value_or(""), info.Info.value_or(""), icon,
                                                      category);
    }
    // The reveal of the UI language.
    host::Ref<host::Animator> reveal;
    // A locale other than EN and TW gets the Japanese reveal.
    switch (LanguageManager::CurrentLocaleCode()) {
        case Configure::LocaleCode::EN:
            reveal = _animatorEN;
            break;
        case Configure::LocaleCode::TW:
            reveal = _animatorTW;
            break;
        default:
            reveal = _animatorJP;
            break;
    }
    // Only the controller is taken from the language's animator. It is set before enabling, so the
    // dialog's animator starts on the right clip.
    if (_animator) {
        if (reveal) _animator->SetRuntimeAnimatorController(reveal->runtimeAnimatorController());
        _animator->SetEnabled(true);
    }
}

// Sent by the last event of the clip; until then OnTapGetButton returns at once.
void LoginBonusDialog::AnimationEndEvent() { _isEndAnim = true; }
void LoginBonusDialog::PlaySEStarEvent() { SoundManager::PlaySe(SoundManager::WameloSE::Login1); }
void LoginBonusDialog::PlaySEHoroscopeEvent() { SoundManager::PlaySe(SoundManager::WameloSE::Login2); }
void LoginBonusDialog::PlaySERankingEvent() { SoundManager::PlaySe(SoundManager::WameloSE::Login3); }

void LoginBonusDialog::OnTapGetButton() {
    // Taps before the end of the reveal are dropped without a sound.
    if (!_isEndAnim) return;
    // Creating the offer takes a wait. A second tap meanwhile would start a second offer and
    // replace the running task, so it is dropped.
    if (offering_ && !offering_->IsCompleted()) return;
    SoundManager::PlaySe(SoundManager::WameloSE::OK);
    if (!APIServer::EnableAd) {
        // The bonus dialog goes first, as on the other roads: no live Get stays under the pop-ups.
        DialogManager::Close(host::Ref<DialogParent>(this));
        handing_ = std::make_unique<host::Task<void>>(CreateGetRewardItem(false));
        return;
    }
    offering_ = std::make_unique<host::Task<void>>(Offer());
}

// Completes once the offer is set up, not when the player has chosen; the choice arrives later
// through the callbacks. The one passed to Create leads to the single item.
host::Task<void> LoginBonusDialog::Offer() {
    const host::Ref<LoginBonusDialog> self(this);
    auto creating = DialogManager::Create<ConfirmLoginBounusWatchDialog>([self] {
        if (self) self->OnNoAdButton();
    });
    const host::Ref<ConfirmLoginBounusWatchDialog> confirmation = co_await creating;
    if (!self || !confirmation) co_return;
    // Kept so that CloseBoth and OnShowAdButton can close the offer later.
    confirmation_ = confirmation;
    const auto bonus = APIServer::LoginBonusItem;
    if (bonus) confirmation->SetView(bonus->ItemId(), bonus->ItemType(), bonus->ItemQuantity());
    confirmation->OnClickedViewButton.push_back([self] {
        if (self) self->OnShowAdButton();
    });
    // The count decides two things together: with 0 tickets the skip button has no listener and
    // cannot be pressed, with 1 or more it has both.
    const std::int32_t tickets = APIHelper::GetTicketQuantity(CMSkipTicket);
    if (tickets > 0)
        confirmation->OnClickedSkipButton.push_back([self] {
            if (self) self->OnSkipShowAdButton();
        });
    confirmation->SetSkipButtonInteractable(tickets > 0);
}

// The offer goes first, then the bonus dialog that opened it.
void LoginBonusDialog::CloseBoth() {
    CloseIfOpen(host::Ref<DialogParent>(confirmation_));
    CloseIfOpen(host::Ref<DialogParent>(this));
}

void LoginBonusDialog::OnNoAdButton() {
    // After this line only static members are used, so it does not matter whether the dialog still
    // exists. The same holds for the ad and ticket steps that call CloseBoth.
    CloseBoth();
    // The single bonus was merged when it was received.
    handing_ = std::make_unique<host::Task<void>>(CreateGetRewardItem(false));
}

// Closes only the offer; the bonus dialog stays until the reward is earned. The overlay covers the
// loading, goes off when the ad is shown, and comes back for the doubling receive.
void LoginBonusDialog::OnShowAdButton() {
    CloseIfOpen(host::Ref<DialogParent>(confirmation_));
    Overlay(true);
    const host::Ref<LoginBonusDialog> self(this);
    // The first callback runs when the reward is earned, the second when the ad is ready to show.
    // Both work without the dialog, because what they need then is static.
    RewardAdManager::LoadRewardAd(
        [self](const std::optional<std::string>& msg, const host::ads::Reward& reward,
               const std::optional<host::ads::AdInfo>& adInfo) {
            if (self) {
                self->GetAdLogInBonus(msg, reward, adInfo);
            } else {
                // The reward is earned: it is claimed even without the dialog.
                Overlay(true);
                handing_ = std::make_unique<host::Task<void>>(ReceiveDoubled(true));
            }
        },
        [self](const std::string& msg, const host::ads::AdInfo& adInfo) {
            if (self) {
                self->ShowAd(msg, adInfo);
            } else {
                Overlay(false);
                RewardAdManager::ShowRewarded();
            }
        });
}

void LoginBonusDialog::ShowAd(const std::string&, const host::ads::AdInfo&) {
    Overlay(false);
    RewardAdManager::ShowRewarded();
}

// The overlay goes up before the dialogs close, so the screen stays covered until the server has
// answered. ReceiveDoubled(true) takes it down.
void LoginBonusDialog::GetAdLogInBonus(const std::optional<std::string>&, const host::ads::Reward&,
                                       const std::optional<host::ads::AdInfo>&) {
    Overlay(true);
    CloseBoth();
    handing_ = std::make_unique<host::Task<void>>(ReceiveDoubled(true));
}

void LoginBonusDialog::OnSkipShowAdButton() {
    CloseBoth();
    // No overlay was raised on this way, so false keeps ReceiveDoubled from switching one off.
    handing_ = std::make_unique<host::Task<void>>(ReceiveDoubled(false));
}

// Asks the server again, this time with true for the doubled bonus. Result 1 shows the item and 2
// shows the failure message; any other result ends without a dialog, and an exception is only
// logged.
host::Task<void> LoginBonusDialog::ReceiveDoubled(bool afterAd) {
    std::int32_t result = 0;
    // Tells a missing answer from a real result, so the branches below run only on what the server
    // said.
    bool answered = true;
    try {
        auto receiving = APIServer::LoginbonusReceive(true);
        result = co_await receiving;
    } catch (const std::exception& e) {
        answered = false;
        Log().Error(std::string("LoginBonusDialog: the doubling receive gave no answer: ") + e.what());
    }
    if (answered && result == 1) {
        auto showing = CreateGetRewardItem(true);
        APIItemManager::UpdateUserData();
        co_await showing;
    } else if (answered && result == 2) {
        auto telling =
            DialogManager::CreateCommonDialogOk(MSGREWARDGETFAILUREHEADER, MSGREWARDGETFAILURE, nullptr);
        co_await telling;
        Log().Error(afterAd ? "NoLoginBonus" : "NoLoginBonus2");
    }
    // Reached after each result and after a failed receive too, so the overlay does not stay up.
    if (afterAd) Overlay(false);
}

// The bonus is picked up before the wait, so the dialog shows the item that was current when the
// hand-out began.
host::Task<void> LoginBonusDialog::CreateGetRewardItem(bool isAd) {
    const auto bonus = APIServer::LoginBonusItem;
    // The close callback has to be passed in before the dialog exists. It shares this holder,
    // which is filled once Create has returned.
    auto shown = std::make_shared<host::Ref<RewardDialog>>();
    auto creating = DialogManager::Create<RewardDialog>([shown] {
        // Looked up at the moment of closing, so a hook set or cleared while the reward is open
        // still counts.
        if (GenerationHomePopup) {
            GenerationHomePopup();
        } else if (*shown) {
            DialogManager::Close(host::Ref<DialogParent>(*shown));
        }
    });
    const host::Ref<RewardDialog> dialog = co_await creating;
    if (!dialog) co_return;
    *shown = dialog;
    if (!bonus) co_return;
    // A bonus of 5 shows 5 for the single item and 10 after an ad or a ticket.
    dialog->SetView(MSGREWARDDLGHEADER, bonus->ItemType(), bonus->ItemId(),
                    bonus->ItemQuantity() * (isAd ? 2 : 1));
}

// Both are static and would otherwise carry over from one test to the next.
void LoginBonusDialog::ResetForTests() {
    handing_.reset();
    GenerationHomePopup = nullptr;
}

}  // namespace Wamelo

// ---- The templates ----

namespace Wamelo {

namespace {

using namespace RewardLayout;

// The reveal of one language: the star, the horoscope and the rank, each with its cue, then
// the end that frees the Get button. The languages differ in their pacing.
std::shared_ptr<const host::AnimatorController> Reveal(const char* language, float pace) {
    auto controller = std::make_shared<host::AnimatorController>();
    controller->name = std::string("LoginBonusReveal_") + language;
    host::AnimatorState state;
    state.name = "Reveal";
    // The pace stretches the length and the event times alike. At 0.9 the clip lasts 1.8, with
    // events at 0.36, 0.9, 1.44 and 1.8.
    state.length = 2.0f * pace;
    // The names must match those registered in OnWake. A renamed end event would leave Get locked.
    state.events = {{0.4f * pace, "PlaySEStarEvent", ""},
                    {1.0f * pace, "PlaySEHoroscopeEvent", ""},
                    {1.6f * pace, "PlaySERankingEvent", ""},
                    {2.0f * pace, "AnimationEndEvent", ""}};
    controller->states.push_back(state);
    return controller;
}

host::Ref<host::Animator> LanguageReveal(const host::Ref<host::GameObject>& parent, const char* language,
                                         float pace) {
    auto holder = host::GameObject::Create(std::string("Reveal") + language);
    holder->SetParent(parent);
    auto animator = holder->AddComponent<host::Animator>();
    animator->SetRuntimeAnimatorController(Reveal(language, pace));
    // It only carries the clip: the dialog's own animator plays it.
    animator->SetEnabled(false);
    return animator;
}

host::Ref<host::GameObject> BuildLoginBonus(const host::Ref<host::GameObject>& parent,
                                            std::span<const std::uint8_t>) {
    auto root = DimmedRoot(parent, "LoginBonusDialog");
    auto dialog = root->AddComponent<LoginBonusDialog>();
    dialog->_animator = root->AddComponent<host::Animator>();
    // Kept off so that the reveal waits until GetLogInBonus has filled the widgets.
    dialog->_animator->SetEnabled(false);
    dialog->_animatorJP = LanguageReveal(root, "JP", 1.0f);
    dialog->_animatorEN = LanguageReveal(root, "EN", 0.9f);
    dialog->_animatorTW = LanguageReveal(root, "TW", 1.1f);

    auto window = Place(root, "Window", {0, 0}, {960, 1300});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.96f, 0.86f, 1});
    auto rank = Label(window, "Rank", {0, 520}, {860, 110}, 64);
    // Sits on the label's own object and is bound to it, so GetLogInBonus can choose the rank text
    // by message id.
    dialog->_rank = rank->gameObject().AddComponent<LocalizationText>();
    dialog->_rank->_text = rank;
    dialog->_word = Label(window, "Word", {0, 400}, {860, 80}, 44);
    // Also fills in the creater through the last argument; GetLogInBonus later gives it the item's
    // name, description and icon.
    dialog->_rewardItem =
        ItemIcon(window, "RewardItem", {0, 120}, {360, 360}, &dialog->_itemContentDialogCreater);
    dialog->_itemCount = Label(window, "ItemCount", {0, -110}, {400, 80}, 52);
    // Gets its listener in OnWake, unlike the offer's buttons, which are wired in their builder.
    dialog->_getButton =
        Pressable(window, "GetButton", {0, -380}, {480, 150}, -1, InLanguage({"受け取る", "Get", "領取"}));
    CloseButton(window, {380, 580}, {140, 100}, dialog, kYellow);
    // Activated last, when the widgets and references are in place.
    root->SetActive(true);
    return root;
}

host::Ref<host::GameObject> BuildConfirmation(const host::Ref<host::GameObject>& parent,
                                              std::span<const std::uint8_t>) {
    auto root = DimmedRoot(parent, "ConfirmLoginBounusWatchDialog");
    auto dialog = root->AddComponent<ConfirmLoginBounusWatchDialog>();

    auto window = Place(root, "Window", {0, 0}, {960, 1100});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    Label(window, "Wording", {0, 430}, {860, 120}, 40)
        ->SetText(InLanguage({"動画を見ると報酬が2倍になります", "Watch a video to double the reward",
                              "觀看影片可獲得雙倍獎勵"}));
    // Index 0 is the single reward on the left and index 1 the doubled one on the right; the
    // counts below follow the same order.
    dialog->_rewards[0] = ItemIcon(window, "Single", {-220, 180}, {240, 240});
    dialog->_rewards[1] = ItemIcon(window, "Doubled", {220, 180}, {240, 240});
    dialog->_counts[0] = Label(window, "SingleCount", {-220, 20}, {240, 70}, 44);
    dialog->_counts[1] = Label(window, "DoubledCount", {220, 20}, {240, 70}, 44);
    auto view =
        Pressable(window, "ViewButton", {-220, -200}, {400, 150}, -1, InLanguage(Wordings::WatchVideo));
    view->onClick().AddListener([dialog] {
        if (dialog) dialog->OnViewButton();
    });
    // Besides the button this hands back its frame and label, which the offer keeps next to
    // _skipButton.
    dialog->_skipButton =
        Pressable(window, "SkipButton", {220, -200}, {400, 150}, -1, InLanguage(Wordings::UseSkipTicket),
                  kYellow, &dialog->_imageFrame, &dialog->_FrameText);
    dialog->_skipButton->onClick().AddListener([dialog] {
        if (dialog) dialog->OnClickSkipButton();
    });
    dialog->_ticketCount = Label(window, "TicketCount", {220, -320}, {400, 60}, 36);
    CloseButton(window, {0, -440}, {400, 120}, dialog, kYellow);
    root->SetActive(true);
    return root;
}

}  // namespace

// Offer creates the second dialog, so both templates are registered together.
void LoginBonusDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(TemplateAddress, BuildLoginBonus);
    host::Addressables::RegisterTemplate(ConfirmLoginBounusWatchDialog::TemplateAddress, BuildConfirmation);
}

}  // namespace Wamelo
