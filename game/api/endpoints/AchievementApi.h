// The game server's operations on unlocked achievements.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_ACHIEVEMENT_API_OPERATIONS(OP) \
    OP(VOID_RECORD, PostAchievementUnlock, "POST", "/achievement/unlock", PostAchievementUnlockRequest, JsonValue, true)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(AchievementApi, WAMELO_ACHIEVEMENT_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
