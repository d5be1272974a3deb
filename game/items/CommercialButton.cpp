/*
 * One component in two roles: a TV channel's banner button and the footer's on-air icon, chosen by
 * _isFooter. A channel button loads its reward picture at Start, redraws its open or locked look
 * and countdown in Update, and opens the watch confirmation on a tap. The footer icon decides
 * whether to blink in Start and again on each later enable. Both work from the shared
 * APIServer::UserAd and treat a channel as locked without it. AddChannel and AddFooterIcon build
 * the objects; OnAirLamp turns the footer animation's events into lamp colours.
 */
#include "game/items/CommercialButton.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

#include "framework/core/Logger.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/CommercialManager.h"
#include "game/items/ConfirmCMWatchDialog.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIHelper.h"
#include "host/animation/AnimatorController.h"
#include "host/engine/Clock.h"
#include "host/graphics/Texture2D.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

Pallex::ILogger& Log() { return Pallex::Logger::Get<CommercialButton>(); }

// The unlock time of a channel by the home status; none without the ad state or for a channel
// other than 1 or 2.
std::optional<std::int64_t> UnlockTime(int channel) {
    const auto& ad = APIServer::UserAd;
    if (!ad) return std::nullopt;
    if (channel == 1) return ad->Channel1UnlockTime();
    if (channel == 2) return ad->Channel2UnlockTime();
    return std::nullopt;
}

// Shifts UTC by the offset valid at this very moment: at UTC+9 the offset is 32400 seconds, so
// 32400000 milliseconds are added. The result can be compared only with other local times.
Pallex::UnixEpoch::DateTime LocalNow() {
    const std::int64_t ms = host::Clock::UnixTimeMilliseconds();
    const std::int64_t offset = Pallex::UnixEpoch::LocalOffsetSecondsAt(ms / 1000);
    return {std::chrono::milliseconds(ms + offset * 1000), Pallex::UnixEpoch::DateTimeKind::Local};
}

// The wall-clock time from now to that moment, both read in local time.
std::chrono::microseconds Until(std::int64_t unixTime) {
    return CommercialButton::ToDatetime(unixTime).sinceEpoch - LocalNow().sinceEpoch;
}

}  // namespace

Pallex::UnixEpoch::DateTime CommercialButton::ToDatetime(std::int64_t unixTime) {
    return Pallex::UnixEpoch::ToDateTime(unixTime);
}

// 3725.9 seconds give 01:02:05: fractions are cut off, and a time already past shows 00:00:00.
// Hours are taken modulo 24, so the text is at most 23:59:59, 8 characters and the terminator,
// well within the 16 of the buffer.
std::string CommercialButton::RemainingText(std::chrono::microseconds remaining) {
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
    const long long left = whole > 0 ? whole : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (left / 3600) % 24, (left / 60) % 60, left % 60);
    return text;
}

// Open only after the unlock time: at exactly that time the difference is 0 and the channel is
// still locked. Without an unlock time it counts as locked.
bool CommercialButton::IsChannelOpen(int channel) {
    const auto unlock = UnlockTime(channel);
    return unlock && Until(*unlock).count() < 0;
}

void CommercialButton::OnWake() {
    switch (LanguageManager::CurrentLocaleCode()) {
        case Configure::LocaleCode::EN:
            _bannerSprites = _bannerSpritesEN;
            break;
        case Configure::LocaleCode::TW:
            _bannerSprites = _bannerSpritesTW;
            break;
        default:
            _bannerSprites = _bannerSpritesJA;
            break;
    }
}

// A footer icon that is shown again may have missed an unlock, so the state is checked anew;
// without the ad state it stays as it was and no request is made.
void CommercialButton::OnEnable() {
    // Before the first start, the start itself decides.
    if (!_isFooter || !started_) return;
    if (TutorialManager::IsEndTutorial() && APIServer::UserAd)
        SwitchFooter(IsChannelOpen(1) || IsChannelOpen(2));
}

// The tasks are kept in members because they go on after Start returns. A channel button without
// the ad state at this point gets no reward picture later, as only Start calls SetView; Update
// still takes up the look once the state is there.
void CommercialButton::Start() {
    started_ = true;
    if (_isFooter) {
        lighting_ = std::make_shared<host::Task<void>>(LightFooter());
        return;
    }
    const auto& ad = APIServer::UserAd;
    if (!ad) return;
    if (_channel == 1)
        viewing_ = std::make_shared<host::Task<void>>(SetView(ad->Channel1CommercialId(), _rewardItem));
    if (_channel == 2)
        viewing_ = std::make_shared<host::Task<void>>(SetView(ad->Channel2CommercialId(), _rewardItem));
}

host::Task<void> CommercialButton::LightFooter() {
    const host::Ref<CommercialButton> self(this);
    // Dark until a channel is found open: an unfinished tutorial or two locked channels leave it
    // this way.
    SwitchFooter(false);
    if (!TutorialManager::IsEndTutorial()) co_return;
    if (!APIServer::UserAd) {
        try {
            auto asking = APIServer::HomeStatus(DestroyToken());
            co_await asking;
        } catch (const std::exception& e) {
            // The request's own handling has told the player; the icon just stays still.
            if (!self) co_return;
            Log().Warn(std::string("CommercialButton: no home status: ") + e.what());
        }
    }
    if (!self) co_return;
    if (IsChannelOpen(1) || IsChannelOpen(2)) SwitchFooter(true);
}

void CommercialButton::SwitchFooter(bool on) {
    if (_animator) _animator->SetEnabled(on);
    if (_footerImg) _footerImg->SetEnabled(on);
    if (_footerIconImage) _footerIconImage->SetEnabled(on);
}

// Runs every frame. An open channel counts down to ChannelUpdateTime, a locked one to its own
// unlock time, so the meaning of the clock changes as the channel opens.
void CommercialButton::Update() {
    if (_isFooter) return;
    const auto& ad = APIServer::UserAd;
    const auto unlock = UnlockTime(_channel);
    // UnlockTime gives a value only when the ad state exists, so ad can be used below without a
    // test of its own.
    if (!unlock) return;
    if (Until(*unlock).count() < 0) {
        ShowLook(true, ad->ChannelUpdateTime());
    } else {
        ShowLook(false, *unlock);
    }
}

// Called each frame, so the banner, reward and text are written only when they differ. Banner
// index 0 is the open and 1 the locked picture, the order in which Banners builds them; the size
// test covers a list that was never filled.
void CommercialButton::ShowLook(bool open, std::int64_t countdownTo) {
    if (_button) _button->SetInteractable(open);
    const std::size_t index = open ? 0 : 1;
    if (_banner && index < _bannerSprites.size() && _banner->sprite() != _bannerSprites[index])
        _banner->SetSprite(_bannerSprites[index]);
    if (_rewardItem && _rewardItem->gameObject().ActiveSelf() != open)
        _rewardItem->gameObject().SetActive(open);
    if (_time) {
        std::string text = RemainingText(Until(countdownTo));
        if (_time->text() != text) _time->SetText(std::move(text));
    }
}

host::Task<void> CommercialButton::SetView(int id, host::Ref<host::Image> image) {
    const host::Ref<CommercialButton> self(this);
    auto loading = LoadChannelReward(id, self, Log(), "CommercialButton");
    const ChannelReward reward = co_await loading;
    if (!self || !reward.commercial) co_return;
    if (image && reward.sprite) image->SetSprite(reward.sprite);
}

// Takes the flag before Tap begins, so that a second tap finds it set; Tap gives it back.
void CommercialButton::OnClickCMButton() {
    if (BaseScene::_isOnClick) return;
    BaseScene::_isOnClick = true;
    tapping_ = std::make_shared<host::Task<void>>(Tap());
}

host::Task<void> CommercialButton::Tap() {
    // Gives the flag back on every way out of Tap: a locked channel, a failed dialog or the normal
    // end. Without it the flag would stay set and block later taps.
    struct Release {
        ~Release() { BaseScene::_isOnClick = false; }
    } release;
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    if (!IsChannelOpen(_channel)) co_return;
    // Set before the confirmation is created, so that the choice is already in place while the
    // dialog is being built.
    CommercialManager::ChannelNum = _channel;
    try {
        auto opening = DialogManager::Create<ConfirmCMWatchDialog>();
        co_await opening;
    } catch (const std::exception& e) {
        Log().Error(std::string("CommercialButton: no watch confirmation: ") + e.what());
    }
}

void CommercialButton::OnDestroy() {
    // Cleared first, so that the image does not go on showing a sprite that the next line
    // releases.
    if (_rewardItem) _rewardItem->SetSprite(nullptr);
    ResourceLoader::ReleaseSpriteByParent(ResourceLoader::Owner(host::Ref<CommercialButton>(this)));
}

void CommercialButton::OnCopied(const host::CopyMap& map) {
    _banner = map.Map(_banner);
    _button = map.Map(_button);
    _time = map.Map(_time);
    _rewardItem = map.Map(_rewardItem);
    _animator = map.Map(_animator);
    _footerImg = map.Map(_footerImg);
    _footerIconImage = map.Map(_footerIconImage);
}

// ---- The templates' parts ----

namespace {

host::SpritePtr Solid(host::Color32 colour) {
    return host::Sprite::FromTexture(std::make_shared<host::Texture2D>(4, 4, colour), 100.0f);
}

// A banner pair of one language: open in the language's colour, locked in its grey.
std::vector<host::SpritePtr> Banners(host::Color32 open) {
    // For 230, 90, 80 the sum is 400, so the grey is 66 + 60 = 126. Even white gives only 127 + 60
    // = 187, so the cast cannot overflow.
    const auto grey = static_cast<std::uint8_t>((open.r + open.g + open.b) / 6 + 60);
    return {Solid(open), Solid({grey, grey, grey, 255})};
}

// Turns the on-air lamp on and off from the footer animation's events.
class OnAirLamp : public host::Component {
public:
    host::Ref<host::Image> _lamp;

    void OnWake() override {
        const host::Ref<OnAirLamp> self(this);
        RegisterMessage("LampOn", [self](const std::string&) {
            if (self && self->_lamp) self->_lamp->SetColor({1, 0.25f, 0.2f, 1});
        });
        RegisterMessage("LampOff", [self](const std::string&) {
            if (self && self->_lamp) self->_lamp->SetColor({1, 0.25f, 0.2f, 0.25f});
        });
    }
    void OnCopied(const host::CopyMap& map) override { _lamp = map.Map(_lamp); }
};

std::shared_ptr<const host::AnimatorController> OnAir() {
    auto controller = std::make_shared<host::AnimatorController>();
    controller->name = "CommercialOnAir";
    host::AnimatorState state;
    state.name = "OnAir";
    state.length = 1.0f;
    state.loop = true;
    // Each one-second round is lit for the first half and dimmed for the second. The names must
    // match those OnAirLamp registers.
    state.events = {{0.0f, "LampOn", ""}, {0.5f, "LampOff", ""}};
    controller->states.push_back(state);
    return controller;
}

}  // namespace

host::Ref<CommercialButton> CommercialButton::AddChannel(const host::Ref<host::GameObject>& parent,
                                                         host::Rect r, int channel) {
    auto object = host::CreateAt(parent, "Channel" + std::to_string(channel), r);
    // Woken once its fields are set, so that it picks its banners from them.
    object->SetActive(false);
    auto banner = object->AddComponent<host::Image>();
    auto button = object->AddComponent<host::Button>();
    button->SetTargetGraphic(banner);
    auto cm = object->AddComponent<CommercialButton>();
    cm->_channel = channel;
    cm->_banner = banner;
    cm->_button = button;
    // Each language its own colours; the second channel a shade apart.
    const std::uint8_t shade = channel == 2 ? 40 : 0;
    cm->_bannerSpritesJA = Banners({static_cast<std::uint8_t>(230 - shade), 90, 80, 255});
    cm->_bannerSpritesEN = Banners({70, static_cast<std::uint8_t>(130 - shade / 2), 220, 255});
    cm->_bannerSpritesTW = Banners({60, static_cast<std::uint8_t>(180 - shade), 110, 255});
    banner->SetSprite(cm->_bannerSpritesJA[1]);
    auto title = host::CreateAt(object, "Title", host::Rect(10, r.height - 70, r.width - 20, 60))
                     ->AddComponent<host::Text>();
    title->SetText("CH " + std::to_string(channel));
    title->SetFontSize(36);
    title->SetAlignment(host::Text::Alignment::MiddleCenter);
    title->SetRaycastTarget(false);
    cm->_rewardItem = host::CreateAt(object, "RewardItem", host::Rect(r.width / 2 - 70, 90, 140, 140))
                          ->AddComponent<host::Image>();
    cm->_rewardItem->SetPreserveAspect(true);
    cm->_rewardItem->SetRaycastTarget(false);
    cm->_time =
        host::CreateAt(object, "Time", host::Rect(10, 15, r.width - 20, 60))->AddComponent<host::Text>();
    cm->_time->SetFontSize(34);
    cm->_time->SetAlignment(host::Text::Alignment::MiddleCenter);
    cm->_time->SetRaycastTarget(false);
    const host::Ref<CommercialButton> target = cm;
    button->onClick().AddListener([target] {
        if (target) target->OnClickCMButton();
    });
    object->SetActive(true);
    return cm;
}

host::Ref<CommercialButton> CommercialButton::AddFooterIcon(const host::Ref<host::GameObject>& button) {
    const auto rect = host::RectTransform::Of(button);
    const float width = rect ? rect->rect().width : 120.0f;
    const float height = rect ? rect->rect().height : 160.0f;
    auto cm = button->AddComponent<CommercialButton>();
    // Must be set before Start, which picks the role by it. OnWake only chooses banners, which a
    // footer icon does not use.
    cm->_isFooter = true;
    // Centred along the width: a button 120 wide gives x = 30 for an icon of 60. Its top lies 56 -
    // 40 = 16 below the button's top edge.
    auto icon = host::CreateAt(button, "OnAirIcon", host::Rect(width / 2 - 30, height - 56, 60, 40));
    cm->_footerIconImage = icon->AddComponent<host::Image>();
    cm->_footerIconImage->SetSprite(Solid({255, 255, 255, 255}));
    cm->_footerIconImage->SetRaycastTarget(false);
    auto lampObject = host::CreateAt(icon, "Lamp", host::Rect(8, 8, 44, 24));
    cm->_footerImg = lampObject->AddComponent<host::Image>();
    cm->_footerImg->SetSprite(Solid({255, 255, 255, 255}));
    cm->_footerImg->SetColor({1, 0.25f, 0.2f, 1});
    cm->_footerImg->SetRaycastTarget(false);
    auto lamp = icon->AddComponent<OnAirLamp>();
    lamp->_lamp = cm->_footerImg;
    cm->_animator = icon->AddComponent<host::Animator>();
    cm->_animator->SetRuntimeAnimatorController(OnAir());
    // All three parts start switched off, and SwitchFooter later turns them on together.
    cm->_animator->SetEnabled(false);
    cm->_footerImg->SetEnabled(false);
    cm->_footerIconImage->SetEnabled(false);
    return cm;
}

}  // namespace Wamelo
