// The game server's operations on missions and their rewards.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_MISSION_API_OPERATIONS(OP) \
    OP(PLAIN, GetMissionStatus, "GET", "/mission/status", JsonValue, GetMissionStatus200Response, true) \
    OP(RECORD, PostMissionReceive, "POST", "/mission/receive", PostMissionReceiveRequest, PostMissionReceive200Response, true)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(MissionApi, WAMELO_MISSION_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
