// The game server's operations on the item capacity.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_ITEM_API_OPERATIONS(OP) \
    OP(RECORD, PostItemExtendCapacity, "POST", "/item/extend_capacity", PostItemExtendCapacityRequest, PostItemExtendCapacity200Response, true)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(ItemApi, WAMELO_ITEM_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
