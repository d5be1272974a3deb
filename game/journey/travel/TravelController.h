// Drives one journey of the two main characters from the home screen: the departure dialog,
// the departure through the game server, the countdown, the skip ticket, and the result the
// go button fetched, turned into the homecoming animation and the result dialog. The journey
// state is the process's and outlives the home. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/journey/travel/TravelState.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class GotoTravelButtonView;
class TravelTimeManager;
class TravelDepartController;

class TravelController : public std::enable_shared_from_this<TravelController> {
public:
    static constexpr std::int32_t DebugReturnSec = 120;
    static constexpr std::int32_t MSG_ERROR_TITLE = 10264;
    static constexpr std::int32_t MSG_ERROR_ITEM = 10265;
    static constexpr std::int32_t MSG_ERROR_SKIP_TICKET = 10266;
    static constexpr std::int32_t MSG_ERROR_ITEM_TIMELIMIT = 10267;
    static constexpr std::int32_t MSG_NOW_TRAVEL = 10268;
    static constexpr std::int32_t SkipTicketId = 10000;

    // The client's journey state; Athome at process start.
    static Wamelo::TravelState TravelState() { return travelState_; }
    static void SetTravelState(Wamelo::TravelState state) { travelState_ = state; }
    // Sets the state only while the first-run tutorial is not cleared.
    static void TutorialTraveStateChange(Wamelo::TravelState state);

    // Binds to the base scene's go button, the animation parent and the home's countdown.
    void Init(host::Ref<GotoTravelButtonView> buttonView, host::Ref<host::GameObject> animParent,
              host::Ref<TravelTimeManager> timeManager);

    void CreateTravelDepartDialog();
    void CreateConfirmSkipTicketUseDialog();
    void TravelResult();
    void Homecoming();
    // Starts the departure request; the rest runs as a task.
    void GotoTravel(std::vector<std::int32_t> baggageItems, std::vector<std::int32_t> featureItems,
                    bool usedSkipTicket);
    void OnTapSkipTicketUse();
    bool UsedSkipTicket();
    void ShowSkipTicketAnim(std::function<void()> onEndAnim);

    // What the last departure task was, for those who wait for it.
    const host::Task<void>* LastDeparture() const { return lastDeparture_.get(); }

    static void ResetForTests() { travelState_ = Wamelo::TravelState::Athome; }

private:
    host::Task<void> OpenDepartDialog();
    void OnDepart(bool useTicket);
    host::Task<void> Depart(std::vector<std::int32_t> baggage, std::vector<std::int32_t> features, bool useTicket);
    host::Task<void> SuccessTail(bool useTicket);
    host::Task<void> Skip();
    host::Task<void> ShowResult();
    std::function<void()> HomecomingAction();

    static inline Wamelo::TravelState travelState_ = Wamelo::TravelState::Athome;

    host::Ref<GotoTravelButtonView> _travelButtonView;
    host::Ref<TravelTimeManager> _travelTimeManager;
    host::Ref<host::GameObject> _animParent;
    host::Ref<TravelDepartController> _travelDepartcontroller;
    Pallex::ILogger* _logger = nullptr;
    std::unique_ptr<host::Task<void>> lastDeparture_;
};

}  // namespace Wamelo
