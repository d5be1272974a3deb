// The game server's operations on the day's login bonus.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_LOGIN_BONUS_API_OPERATIONS(OP) \
    OP(RECORD, PostLoginBonusReceive, "POST", "/login_bonus/receive", PostLoginBonusReceiveRequest, PostLoginBonusReceive200Response, true)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(LoginBonusApi, WAMELO_LOGIN_BONUS_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
