/*
 * Moves the static TravelStatus from Zell, the countdown, through CheckStart and Checking to Wait.
 * InitialCheckZell or SetTargetTime seeds the target, Count advances the status frame by frame,
 * and RunCheck awaits the server, then either ends the journey through OnReturnFromTravel or goes
 * back to CheckStart or Zell. The target is held as a date and as Unix seconds, and the two must
 * be set together. The device clock only decides when to ask; the server's timestamp decides
 * whether the journey is over.
 */
#include "game/journey/travel/TravelTimeManager.h"

#include <utility>

#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/session/APIServer.h"
#include "host/engine/Clock.h"
#include "host/engine/Ref.h"

namespace Wamelo {

namespace {

using DateTime = TravelTimeManager::DateTime;

std::shared_ptr<OpenApi::Model::UserZell> FirstZell(const std::shared_ptr<OpenApi::Model::UserDataSet>& set) {
    // A missing set, a missing list and an empty list all give null, so callers test one pointer.
    if (!set || !set->UserZell() || set->UserZell()->empty()) return nullptr;
    return set->UserZell()->front();
}

void ShowTarget(const DateTime& target) {
    if (GotoTravelButtonView* button = GotoTravelButtonView::Instance().Get()) button->TargetTime().SetValue(target);
}

}  // namespace

DateTime TravelTimeManager::MinDate() {
    return DateTime{std::chrono::seconds(Pallex::UnixEpoch::MinSeconds), Pallex::UnixEpoch::DateTimeKind::Unspecified};
}

DateTime TravelTimeManager::ToLocal(std::int64_t unixSeconds) {
    // A value the conversion rejects becomes the minimum date, which SetTargetTime then takes as
    // no target.
    try {
        return Pallex::UnixEpoch::ToDateTime(unixSeconds);
    } catch (const std::exception&) {
        return MinDate();
    }
}

DateTime TravelTimeManager::LocalNow() { return ToLocal(host::Clock::UnixTimeSeconds()); }

std::int64_t TravelTimeManager::SecondsBetween(const DateTime& a, const DateTime& b) {
    return std::chrono::duration_cast<std::chrono::seconds>(a.sinceEpoch - b.sinceEpoch).count();
}

void TravelTimeManager::InitialCheckZell(std::int32_t zell, Action endAction) {
    if (zell == 0) {
        ClearTargetTime();
        return;
    }
    // Seeded first, because an immediate return below runs the end action stored here.
    SetTargetTime(GetComebackTimeFromDataSet(), std::move(endAction));
    if (IsReturnedFromTravel(zell)) OnReturnFromTravel();
}

void TravelTimeManager::SetTargetTime(DateTime target, Action endAction) {
    onEnded = std::move(endAction);
    targetTime = target;
    // For the minimum date the status still becomes Zell; the next Count sees no target and sets
    // it to Wait.
    hasTarget = !(target == MinDate());
    targetUnixSeconds = hasTarget ? Pallex::UnixEpoch::FromDateTime(target) : 0;
    TravelStatus = Status::Zell;
    ShowTarget(target);
}

void TravelTimeManager::ClearTargetTime() {
    targetTime = MinDate();
    hasTarget = false;
    targetUnixSeconds = 0;
    TravelStatus = Status::Wait;
    onEnded = nullptr;
    ShowTarget(MinDate());
}

DateTime TravelTimeManager::GetComebackTimeFromDataDiff() {
    const auto& diff = APIServer::UserDataDiff();
    if (!diff) return MinDate();
    for (const auto& set : {diff->Updated(), diff->Created()})
        if (const auto zell = FirstZell(set)) return ToLocal(zell->ComebackTime());
    return MinDate();
}

DateTime TravelTimeManager::GetComebackTimeFromDataSet() {
    if (const auto zell = FirstZell(APIServer::UserDataSet())) return ToLocal(zell->ComebackTime());
    return MinDate();
}

bool TravelTimeManager::IsReturnedFromTravel(std::int32_t resultCode) {
    if (resultCode != 1) return false;
    const auto zell = FirstZell(APIServer::UserDataSet());
    return zell && APIServer::X_Zell_Timestamp >= zell->ComebackTime();
}

host::Task<bool> TravelTimeManager::CheckZellResult() {
    const std::int32_t result = co_await APIServer::HomeStatus();
    co_return IsReturnedFromTravel(result);
}

void TravelTimeManager::OnReturnFromTravel() {
    // Set before the end action runs, so that the Zell status of a target it seeds is not
    // overwritten.
    TravelStatus = Status::Wait;
    // Dropped before it runs: the end action may seed a new target.
    Action ended = std::exchange(onEnded, nullptr);
    if (ended) ended();
}

void TravelTimeManager::ResetZellStatus() { TravelStatus = Status::Wait; }

void TravelTimeManager::Update() {
    // Without a countdown or a check to start (nearly every frame) the frame costs no more.
    if (TravelStatus == Status::Zell || TravelStatus == Status::CheckStart) Count();
}

void TravelTimeManager::Count() {
    if (TravelStatus == Status::Zell) {
        if (!hasTarget) {
            TravelStatus = Status::Wait;
            return;
        }
        if (targetUnixSeconds - host::Clock::FrameUnixTimeSeconds() > 0) return;
        TravelStatus = Status::CheckStart;
        // Lets the first check start in this same call: 0 is decremented to -1, which is not above
        // 0. Later checks start from 30, so 29 calls return early and the thirtieth checks.
        interval = 0;
    }
    if (TravelStatus == Status::CheckStart) {
        if (--interval > 0) return;
        interval = INTERVAL;
        // Update ignores Checking, so no second check starts while this one is pending.
        TravelStatus = Status::Checking;
        host::Forget(RunCheck());
    }
}

host::Task<void> TravelTimeManager::RunCheck() {
    const host::Ref<TravelTimeManager> self(this);
    bool returned = false;
    try {
        auto check = CheckZellResult();
        returned = co_await check;
    } catch (const std::exception&) {
        // A failed request counts as not returned, so the check is tried again.
        returned = false;
    }
    // The home may have gone meanwhile; the status is the process's, the rest was the home's.
    TravelTimeManager* manager = self.Get();
    if (!manager) {
        if (TravelStatus == Status::Checking) TravelStatus = Status::CheckStart;
        co_return;
    }
    // The target or the clock may have moved during the wait. With 90 seconds left the countdown
    // resumes; with 60 or fewer the checks go on.
    if (returned) {
        manager->OnReturnFromTravel();
    } else if (SecondsBetween(manager->targetTime, LocalNow()) > 60) {
        TravelStatus = Status::Zell;
    } else {
        TravelStatus = Status::CheckStart;
    }
}

void TravelTimeManager::ResetForTests() { TravelStatus = Status::Unknown; }

}  // namespace Wamelo
