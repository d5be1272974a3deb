// The game server's operations on the home: its status, rewards at home, foods and the decoration.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_HOME_API_OPERATIONS(OP) \
    OP(PLAIN, GetHomeStatus, "GET", "/home/status", JsonValue, GetHomeStatus200Response, true) \
    OP(RECORD, PostAcceptSnsReward, "POST", "/home/accept_sns_reward", PostAcceptSnsRewardRequest, PostHomeAcceptCharacterReward200Response, true) \
    OP(RECORD, PostHomeAcceptCharacterReward, "POST", "/home/accept_character_reward", PostHomeAcceptCharacterRewardRequest, PostHomeAcceptCharacterReward200Response, true) \
    OP(RECORD, PostHomePutFood, "POST", "/home/put_food", PostHomePutFoodRequest, PostHomePutFood200Response, true) \
    OP(VOID_PLAIN, PostHomeSaveDecoration, "POST", "/home/save_decoration", JsonValue, JsonValue, true)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(HomeApi, WAMELO_HOME_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
