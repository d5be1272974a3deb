// The game server's operations on whether the service is open.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_SERVICE_API_OPERATIONS(OP) \
    OP(PLAIN, GetServiceStatus, "GET", "/metadata/status", JsonValue, GetServiceStatus200Response, false)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(ServiceApi, WAMELO_SERVICE_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
