// The base scene's large go-on-a-journey button. Its face follows the journey: at home it
// checks the item storage and album and opens the departure dialog, while travelling it shows
// the countdown and offers the skip ticket, back home it fetches the journey's result. Its
// observable values (face, comeback time, season) are what the rest of the journey writes.
// Every tap runs under the base scene's one-action guard. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "framework/core/UnixEpoch.h"
#include "framework/observable/BindableObject.h"
#include "game/journey/travel/TravelState.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

// Journey seasons.
enum class TravelSession : std::int32_t { None = -1, Spring = 1, Summer = 2, Autum = 3, Winter = 4 };

class GotoTravelButtonView : public host::Component {
public:
    using DateTime = Pallex::UnixEpoch::DateTime;
    using Action = std::function<void()>;
    // Three pictures, one per face (at home, travelling, back).
    using SpriteSet = std::vector<host::SpritePtr>;

    static constexpr int INTERVAL = 15;
    static constexpr std::int32_t ITEM_OVER_HEADER_2_ID = 10252;
    static constexpr std::int32_t ITEM_OVER_MESSEGE_2_ID = 10124;
    static constexpr std::int32_t ALBUM_OVER_HEADER_ID = 10252;
    static constexpr std::int32_t ALBUM_OVER_MESSEGE_ID = 10246;

    // Set in the template.
    SpriteSet buttonSpriteSpringJA, buttonSpriteSummerJA, buttonSpriteAutumJA, buttonSpriteWinterJA;
    SpriteSet buttonSpriteSpringEN, buttonSpriteSummerEN, buttonSpriteAutumEN, buttonSpriteWinterEN;
    SpriteSet buttonSpriteSpringTW, buttonSpriteSummerTW, buttonSpriteAutumTW, buttonSpriteWinterTW;
    host::Ref<host::Button> button;
    host::Ref<host::Text> timerText;
    // Pause after a handled tap before the next one is taken, in seconds.
    double _waitTime = 0.5;

    // Run once the server has accepted the result request.
    Action OnResultClick;

    // The button made last.
    static const host::Ref<GotoTravelButtonView>& Instance() { return instance_; }

    Pallex::BindableObject<DateTime>& TargetTime() { return *targetTime_; }
    Pallex::BindableObject<TravelState>& State() { return *state_; }
    Pallex::BindableObject<std::int32_t>& SeasonId() { return *seasonId_; }
    const host::Ref<host::Button>& Button() const { return button; }
    void SetButton(host::Ref<host::Button> value) { button = std::move(value); }

    // Keeps the go and skip actions, shows the button and puts on the face of `state`.
    void Init(TravelState state, Action onGotoTravelButton, Action onUseSkipTicketButton);
    // The tap; also what the footer's journey entry and a skip that finds the journey over run.
    void OnClickTravelButton();
    void Redraw(bool st);

    bool IsProc() const { return isProc; }
    // The picture set of the current season; none until a season is set.
    const SpriteSet* CurrentSprite() const;

    void OnWake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

    static void ResetForTests();

private:
    // The frame's rewrite of the countdown label: the time left, or the due face at 0.
    [[gnu::noinline]] void ShowRemaining(host::Text& text, std::int64_t remaining);
    void OnChangeTargetTime(const DateTime& value);
    void OnChangeTravelState(TravelState state);
    void OnChangeSeason(std::int32_t value);
    static host::Task<void> Guarded(host::Ref<GotoTravelButtonView> self);
    host::Task<void> Handle(host::Ref<GotoTravelButtonView> self);
    host::Task<void> ShowStorageFull(std::int32_t titleId, std::int32_t textId);
    static host::Task<void> ResultLoop(host::Ref<GotoTravelButtonView> self);
    const SpriteSet* SetOf(std::int32_t season) const;

    static inline host::Ref<GotoTravelButtonView> instance_;

    Action _onGotoTravelClick;
    Action _onUseSkipTicketClick;
    // The interface language's sets (0 JA, 1 EN, 2 TW) and the season of the current set
    // (0: none yet); kept as numbers so that a copied button picks its own sets.
    int languageSet_ = 0;
    std::int32_t currentSeason_ = 0;
    std::shared_ptr<Pallex::BindableObject<DateTime>> targetTime_;
    std::shared_ptr<Pallex::BindableObject<TravelState>> state_;
    std::shared_ptr<Pallex::BindableObject<std::int32_t>> seasonId_;
    int updatecounter = 0;
    // The remaining seconds the label was last formatted from; -1 when it shows anything else.
    std::int64_t shownRemaining_ = -1;
    // The target time as UTC Unix seconds, kept when it changes so that a frame reads no
    // local time; none for the minimum date.
    std::optional<std::int64_t> targetUnixSeconds_;
    bool isProc = false;
    Pallex::ILogger* _logger = nullptr;
};

}  // namespace Wamelo
