// The game server's operations on watched advertisements.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_COMMERCIAL_API_OPERATIONS(OP) \
    OP(RECORD, PostCommercialWatch, "POST", "/commercial/watch", PostCommercialWatchRequest, PostCommercialWatch200Response, true)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(CommercialApi, WAMELO_COMMERCIAL_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
