// The game server's operations on the photo album and the destinations' hints.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_ALBUM_API_OPERATIONS(OP) \
    OP(RECORD, PostAlbumDelete, "POST", "/album/delete", PostAlbumDeleteRequest, PostAlbumDelete200Response, true) \
    OP(RECORD, PostAlbumDestinationStatus, "POST", "/album/destination_status", PostAlbumDestinationStatusRequest, PostAlbumDestinationStatus200Response, true) \
    OP(RECORD, PostAlbumExtendCapacity, "POST", "/album/extend_capacity", PostAlbumExtendCapacityRequest, PostAlbumDelete200Response, true) \
    OP(RECORD, PostAlbumSetFavorite, "POST", "/album/set_favorite", PostAlbumSetFavoriteRequest, PostAlbumDelete200Response, true) \
    OP(RECORD, PostAlbumSetFavorite_0, "POST", "/album/set_pin", PostAlbumSetFavoriteRequest1, PostAlbumSetFavorite200Response, true) \
    OP(RECORD, PostAlbumUnlockHint, "POST", "/album/unlock_hint", PostAlbumUnlockHintRequest, PostAlbumDelete200Response, true)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(AlbumApi, WAMELO_ALBUM_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
