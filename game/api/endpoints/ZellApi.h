// The game server's journey operations: going, the result and skipping the wait.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_ZELL_API_OPERATIONS(OP) \
    OP(RECORD, PostZellGo, "POST", "/zell/go", PostZellGoRequest, PostZellSkip200Response, true) \
    OP(PLAIN, PostZellResult, "POST", "/zell/result", JsonValue, PostZellResult200Response, true) \
    OP(PLAIN, PostZellSkip, "POST", "/zell/skip", JsonValue, PostZellSkip200Response, true)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(ZellApi, WAMELO_ZELL_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
