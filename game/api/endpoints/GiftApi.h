// The game server's operations on the present box.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_GIFT_API_OPERATIONS(OP) \
    OP(PLAIN, GetGiftList, "GET", "/gift/list", JsonValue, GetGiftList200Response, true) \
    OP(RECORD, PostGiftsAccept, "POST", "/gift/accept", PostGiftsAcceptRequest, PostGiftsAccept200Response, true)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(GiftApi, WAMELO_GIFT_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
