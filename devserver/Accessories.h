// The accessory operations of the game server: selling copies for recycle points and remaking
// copies into the accessory their master record names. Both keep the player's item total (the
// copies of accessories, foods and furniture) and answer the change as a diff. Which copies
// stand in the room is the device's business: the server counts what the player owns.
#pragma once

#include <string>

#include "devserver/ServerCore.h"

namespace devserver::detail {

// The most copies of one accessory a player may hold.
inline constexpr int kAccessoryPossessionCap = 999;

// "/accessory/sell": 1 for an owned accessory and 1 <= quantity <= the copies owned, with the
// copies taken, the recycle points raised by sell price x quantity ("recycle_point" the points
// gained) and the diff; 2 for anything else.
std::string AccessorySell(Core& core, Exchange& exchange);

// "/accessory/reinforce": 5 for an accessory without a remake (reinforcement id 0) or an id the
// master data does not know (the accessory's or its result's); 2 when fewer copies are owned
// than one remake takes; 3 without a remake ticket; 4 when the result is held at its cap;
// else 1, with the copies and one ticket taken, one result granted and the diff.
std::string AccessoryReinforce(Core& core, Exchange& exchange);

}  // namespace devserver::detail
