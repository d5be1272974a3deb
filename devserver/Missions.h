// The mission operations of the game server: the daily, weekly, start and event missions
// with goals counted from what the player does through the server, and their rewards.
#pragma once

#include <cstdint>
#include <string>

#include "devserver/ServerCore.h"

namespace devserver::detail {

// What the goals count.
enum class MissionAction : int {
    Login = 1,    // days logged in
    Journey = 2,  // journeys come home
    Gift = 3,     // gifts accepted
    Channel = 4,  // TV channels watched
};

// Counts one action of the player at that server time (a login once a day) and marks
// "mission_updated" in the player's data when a goal is reached by it.
void CountMissionAction(Core& core, const std::string& playerId, MissionAction action, std::int64_t serverNow);

// "/mission/status": daily (2), weekly (3), start (1, id 10002) and event (1) missions, in
// that order, with their ends and each goal's counts; a received goal stays, not complete.
std::string MissionStatus(Core& core, Exchange& exchange);
// "/mission/receive": every reached goal (id 0 or none) or the one goal; 2 when there is
// nothing to receive; else 1 with the rewards granted and the diff.
std::string MissionReceive(Core& core, Exchange& exchange);

}  // namespace devserver::detail
