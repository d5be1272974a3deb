// The photo album of the game server: deleting and marking the player's own photos, and the
// album's capacity grown in steps of 5 up to 2000, paid with an ad-skip ticket or one of the
// player's ad extensions, which the home status reports.
#pragma once

#include <string>

#include "devserver/ServerCore.h"
#include "game/api/model/Model.h"

namespace devserver::detail {

// "/album/delete": the photos named, all the player's own and none a destination's frame
// photo, go (2 otherwise, 4 for no photo named); 1 with the removed photos and the user row
// with its album total lowered as the diff.
std::string AlbumDelete(Core& core, Exchange& exchange);
// "/album/set_favorite": the mark of the photos named, all the player's own (2 otherwise, 4
// for none named); 1 with the photos as updated rows.
std::string AlbumSetFavorite(Core& core, Exchange& exchange);
// "/album/extend_capacity": 5 more places, at most 2000 (3 when already there), paid by one
// ad-skip ticket or one ad extension (2 when there is nothing to pay with); 1 with the user
// row and the ticket as updated rows.
std::string AlbumExtendCapacity(Core& core, Exchange& exchange);

// The home status's count of ad extensions left.
void FillHomeAlbum(Core& core, const Exchange& exchange,
                   Wamelo::OpenApi::Model::GetHomeStatus200Response& answer);

}  // namespace devserver::detail
