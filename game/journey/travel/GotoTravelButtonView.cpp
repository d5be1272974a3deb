/*
 * Drives the button from three observable values: OnWake binds them, and their changes update the
 * face, the countdown's target or the picture set. Init needs a woken button, as it reads state_,
 * which OnWake creates. LateUpdate redraws the countdown while the state is Traveling. A tap runs
 * OnClickTravelButton, Guarded and Handle in turn, the last choosing by state between the go
 * action, the skip action and polling for the result. isProc turns away further taps on this
 * button, while BaseScene::_isOnClick is shared with the scene. The button may be destroyed during
 * a wait, so it is looked up again afterwards.
 */
#include "game/journey/travel/GotoTravelButtonView.h"

#include <exception>
#include <string>

#include "framework/core/Logger.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/dialogs/CommonDialogData.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/journey/travel/TravelConfimDialog.h"
#include "game/journey/travel/TravelTimeManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Clock.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

using DateTime = GotoTravelButtonView::DateTime;

// A result request answered 2 this many times gives up: half a second apart, a minute.
constexpr int kMaxResultRetries = 120;

std::string SessionName(std::int32_t value) {
    switch (value) {
        case -1: return "None";
        case 1: return "Spring";
        case 2: return "Summer";
        case 3: return "Autum";
        case 4: return "Winter";
        default: return std::to_string(value);
    }
}

// The label once the comeback is due.
constexpr const char* kDue = "00:00:00";

// The remaining time as total hours, minutes and seconds: a journey may last over a day.
// Written digit by digit: the label is rewritten often enough for a formatting call to show
// in a frame.
std::string Remaining(std::int64_t seconds) {
    // Filled from the back: 93784 seconds give 04, then 03, then 26, read as 26:03:04. The input
    // must not be negative, as the remainders would then yield characters that are not digits.
    // Even the largest 64-bit value needs 16 hour digits and 6 more characters, within the 32.
    char text[32];
    char* end = text + sizeof text;
    char* p = end;
    auto two = [&p](std::int64_t value) {
        *--p = static_cast<char>('0' + value % 10);
        *--p = static_cast<char>('0' + value / 10 % 10);
    };
    two(seconds % 60);
    *--p = ':';
    two(seconds / 60 % 60);
    *--p = ':';
    std::int64_t hours = seconds / 3600;
    two(hours % 100);
    // Hours past 99 get extra digits: 360000 seconds are 100 hours, so 00 is written above and 1
    // goes in front, giving 100:00:00.
    for (hours /= 100; hours > 0; hours /= 10) *--p = static_cast<char>('0' + hours % 10);
    return std::string(p, end);
}

// Reads the first user row; 0 stands for missing data and lies outside 1 to 4, so OnChangeSeason
// keeps the season it had.
std::int32_t PlayerSeason() {
    const auto& data = APIItemManager::UserData();
    if (!data || !data->UserZell() || data->UserZell()->empty() || !data->UserZell()->front()) return 0;
    return data->UserZell()->front()->Season();
}

}  // namespace

void GotoTravelButtonView::OnWake() {
    // Read once per wake: a later language change does not reach this button's pictures.
    switch (LanguageManager::CurrentLocaleCode()) {
        case Configure::LocaleCode::EN:
            languageSet_ = 1;
            break;
        case Configure::LocaleCode::TW:
            languageSet_ = 2;
            break;
        default:
            languageSet_ = 0;
            break;
    }
    // The bindings keep a Ref and resolve it on each call, so a notification after the button is
    // destroyed does nothing.
    const host::Ref<GotoTravelButtonView> self(this);
    targetTime_ = std::make_shared<Pallex::BindableObject<DateTime>>(TravelTimeManager::MinDate());
    targetTime_->Bind([self](const Pallex::PropertyChangedEventArgs<DateTime>& args) {
        if (GotoTravelButtonView* view = self.Get()) view->OnChangeTargetTime(args.NewValue());
    });
    state_ = std::make_shared<Pallex::BindableObject<TravelState>>(TravelState::None);
    state_->Bind([self](const Pallex::PropertyChangedEventArgs<TravelState>& args) {
        if (GotoTravelButtonView* view = self.Get()) view->OnChangeTravelState(args.NewValue());
    });
    seasonId_ = std::make_shared<Pallex::BindableObject<std::int32_t>>(0);
    seasonId_->Bind([self](const Pallex::PropertyChangedEventArgs<std::int32_t>& args) {
        if (GotoTravelButtonView* view = self.Get()) view->OnChangeSeason(args.NewValue());
    });
    _logger = &Pallex::Logger::Get<GotoTravelButtonView>();
    instance_ = self;
}

void GotoTravelButtonView::Start() {
    if (!button) return;
    button->onClick().AddListener([self = host::Ref<GotoTravelButtonView>(this)] {
        if (GotoTravelButtonView* view = self.Get()) view->OnClickTravelButton();
    });
}

void GotoTravelButtonView::OnDestroy() {
    // A newer button may have taken over instance_ in its own OnWake, so only the registered one
    // clears it.
    if (instance_.Get() == this) instance_.Reset();
}

void GotoTravelButtonView::OnCopied(const host::CopyMap& map) {
    button = map.Map(button);
    timerText = map.Map(timerText);
}

const GotoTravelButtonView::SpriteSet* GotoTravelButtonView::SetOf(std::int32_t season) const {
    const SpriteSet* sets[3][4] = {
        {&buttonSpriteSpringJA, &buttonSpriteSummerJA, &buttonSpriteAutumJA, &buttonSpriteWinterJA},
        {&buttonSpriteSpringEN, &buttonSpriteSummerEN, &buttonSpriteAutumEN, &buttonSpriteWinterEN},
        {&buttonSpriteSpringTW, &buttonSpriteSummerTW, &buttonSpriteAutumTW, &buttonSpriteWinterTW},
    };
    if (season < 1 || season > 4) return nullptr;
    return sets[languageSet_][season - 1];
}

const GotoTravelButtonView::SpriteSet* GotoTravelButtonView::CurrentSprite() const { return SetOf(currentSeason_); }

void GotoTravelButtonView::Init(TravelState state, Action onGotoTravelButton, Action onUseSkipTicketButton) {
    _onGotoTravelClick = std::move(onGotoTravelButton);
    _onUseSkipTicketClick = std::move(onUseSkipTicketButton);
    gameObject().SetActive(true);
    // The face goes on, and the button becomes usable, even when the state is already set.
    if (state_->Value() == state)
        state_->ForceUpdate();
    else
        state_->SetValue(state);
}

void GotoTravelButtonView::Redraw(bool st) {
    if (button) button->SetInteractable(st);
}

// The value only triggers a refresh: the season itself comes from the updated user data. The
// picture stays as it is until the next state notification, so write the season before the state
// to get the matching face.
void GotoTravelButtonView::OnChangeSeason(std::int32_t value) {
    if (value < 0) return;
    APIItemManager::UpdateUserData();
    const std::int32_t season = PlayerSeason();
    if (season < 1 || season > 4) {
        if (_logger) _logger->Warn("SeasonID is not found. value:" + SessionName(season));
        return;
    }
    currentSeason_ = season;
}

// The state's number is the index into the season's set. With no set yet, or a number outside it,
// the old picture stays, but the label and the button are still updated.
void GotoTravelButtonView::OnChangeTravelState(TravelState state) {
    const SpriteSet* set = CurrentSprite();
    const auto index = static_cast<std::int32_t>(state);
    if (set && index >= 0 && index < static_cast<std::int32_t>(set->size()) && button)
        if (auto image = button->gameObject().GetComponent<host::Image>()) image->SetSprite((*set)[index]);
    if (state != TravelState::Traveling && timerText) {
        timerText->SetText("");
        shownRemaining_ = -1;
    }
    Redraw(true);
}

// The minimum date means no journey and puts the state back to Athome; another date only moves the
// countdown's target and leaves the state to its writer.
void GotoTravelButtonView::OnChangeTargetTime(const DateTime& value) {
    const bool none = value == TravelTimeManager::MinDate();
    targetUnixSeconds_ = none ? std::nullopt : std::optional(Pallex::UnixEpoch::FromDateTime(value));
    if (none) {
        updatecounter = 0;
        state_->SetValue(TravelState::Athome);
    }
}

void GotoTravelButtonView::LateUpdate() {
    host::Text* text = timerText.Get();
    if (!text) return;
    if (state_->Value() == TravelState::Traveling && targetUnixSeconds_) {
        // With INTERVAL at 15 the label is rewritten on every 16th frame, about four times a
        // second at 60 frames. At 0 or below the count is skipped, so the due label appears at
        // once.
        const std::int64_t remaining = *targetUnixSeconds_ - host::Clock::FrameUnixTimeSeconds();
        // Nearly every frame only counts towards the next rewrite.
        if (remaining > 0 && ++updatecounter <= INTERVAL) return;
        ShowRemaining(*text, remaining);
    } else if (!text->text().empty()) {
        text->SetText("");
        shownRemaining_ = -1;
    }
}

void GotoTravelButtonView::ShowRemaining(host::Text& text, std::int64_t remaining) {
    if (remaining > 0) {
        // Several rewrites fall within one second: the label is formatted again only when the
        // second it shows has changed (or something else was written).
        if (remaining != shownRemaining_ || text.text().empty()) {
            text.SetText(Remaining(remaining));
            shownRemaining_ = remaining;
        }
        updatecounter = 0;
    } else if (text.text() != kDue) {
        // Reaching zero changes the label only; state_ stays Traveling until something writes it.
        text.SetText(kDue);
        shownRemaining_ = -1;
    }
}

void GotoTravelButtonView::OnClickTravelButton() {
    if (BaseScene::_isOnClick || isProc) return;
    BaseScene::_isOnClick = true;
    host::Forget(Guarded(host::Ref<GotoTravelButtonView>(this)));
}

// Static with its own Ref, so that the cleanup after the wait works even if the button is gone.
host::Task<void> GotoTravelButtonView::Guarded(host::Ref<GotoTravelButtonView> self) {
    // The guard is given back however the handling ends, or every base-scene button stays dead.
    struct Release {
        ~Release() {
            BaseScene::_isOnClick = false;
            host::Log::Info("OnClick End");
        }
    } release;
    try {
        auto handling = self->Handle(self);
        co_await handling;
    } catch (const std::exception& e) {
        if (GotoTravelButtonView* view = self.Get()) {
            view->isProc = false;
            if (view->_logger) view->_logger->Error(std::string("OnClickTravelButton: ") + e.what());
        }
    }
}

// isProc is set here and cleared by the path taken: at once for Traveling, by the notice's action
// for full storage, otherwise after the closing pause.
host::Task<void> GotoTravelButtonView::Handle(host::Ref<GotoTravelButtonView> self) {
    host::Log::Info(std::string("OnClick proc = ") + (isProc ? "True" : "False"));
    if (isProc) co_return;
    isProc = true;
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    std::shared_ptr<OpenApi::Model::User> user;
    if (const auto& data = APIItemManager::UserData(); data && data->User() && !data->User()->empty())
        user = data->User()->front();
    Redraw(false);
    switch (state_->Value()) {
        case TravelState::Athome:
            // At capacity already counts as full: 50 items of 50 stop the departure. Without user
            // data both checks are skipped and the go action runs.
            if (user && user->ItemTotal() >= user->ItemCapacity()) {
                co_await ShowStorageFull(ITEM_OVER_HEADER_2_ID, ITEM_OVER_MESSEGE_2_ID);
                // Returns while the notice is open, with isProc still set and the button off; the
                // notice's OK action restores both. The scene guard is released as soon as Guarded
                // ends.
                co_return;
            }
            if (user && user->AlbumTotal() >= user->AlbumCapacity()) {
                co_await ShowStorageFull(ALBUM_OVER_HEADER_ID, ALBUM_OVER_MESSEGE_ID);
                co_return;
            }
            if (_onGotoTravelClick) _onGotoTravelClick();
            break;
        case TravelState::Traveling:
            if (_onUseSkipTicketClick) _onUseSkipTicketClick();
            // The button itself is free again at once, but the scene guard is held through the
            // pause below.
            isProc = false;
            Redraw(true);
            break;
        case TravelState::Return: {
            auto loop = ResultLoop(self);
            co_await loop;
            // The pause below reads the member _waitTime, which is gone if the button was
            // destroyed during the polling.
            if (!self) co_return;
            break;
        }
        case TravelState::None:
            break;
    }
    co_await host::Delay(static_cast<int>(_waitTime * 1000));
    if (GotoTravelButtonView* view = self.Get()) view->isProc = false;
}

host::Task<void> GotoTravelButtonView::ShowStorageFull(std::int32_t titleId, std::int32_t textId) {
    const host::Ref<GotoTravelButtonView> self(this);
    CommonDialogData data(DialogSize::Small, titleId, textId, std::nullopt, {ButtonSize::Medium});
    // OK is also the close action, so that the back key leaves the button usable.
    const DialogManager::Action ok = [self] {
        if (GotoTravelButtonView* view = self.Get()) view->isProc = false;
        DialogManager::Close(host::Ref<DialogParent>());
        if (GotoTravelButtonView* view = self.Get()) view->Redraw(true);
    };
    auto creating = DialogManager::Create<TravelConfimDialog>(ok, ok);
    host::Ref<TravelConfimDialog> dialog = co_await creating;
    if (!dialog) {
        // No notice could be shown: nothing would ever give the button back.
        if (GotoTravelButtonView* view = self.Get()) {
            view->isProc = false;
            view->Redraw(true);
        }
        co_return;
    }
    dialog->SetDialogData(data, false);
}

host::Task<void> GotoTravelButtonView::ResultLoop(host::Ref<GotoTravelButtonView> self) {
    for (int answers = 1;; ++answers) {
        auto request = APIServer::ZellResult();
        const std::int32_t result = co_await request;
        GotoTravelButtonView* view = self.Get();
        if (!view) co_return;
        // 2 means ask again. The 120th such answer fails the second test and ends in the warning,
        // after 119 waits of 500 ms, 59.5 seconds plus the requests' own time.
        if (result == 2 && answers < kMaxResultRetries) {
            co_await host::Delay(500);
            if (!self) co_return;
            continue;
        }
        if (result == 1) {
            if (view->OnResultClick) view->OnResultClick();
        } else if (view->_logger) {
            view->_logger->Warn("OnClickTravelButton: ZellResult is something wrong.");
        }
        co_return;
    }
}

void GotoTravelButtonView::ResetForTests() { instance_.Reset(); }

}  // namespace Wamelo
