// The game server's operations on reinforcing and selling accessories.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_ACCESSORY_API_OPERATIONS(OP) \
    OP(RECORD, PostAccessoryReinforce, "POST", "/accessory/reinforce", PostAccessoryReinforceRequest, PostAccessoryReinforce200Response, true) \
    OP(RECORD, PostAccessorySell, "POST", "/accessory/sell", PostAccessorySellRequest, PostAccessorySell200Response, true)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(AccessoryApi, WAMELO_ACCESSORY_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
