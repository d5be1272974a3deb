// The inventory's capacity on the game server: five more places for one ad-skip ticket or
// one of the player's advertisement extensions, up to 2000; and what the home status says of
// the advertisement extensions left.
#pragma once

#include <string>

#include "devserver/ServerCore.h"
#include "game/api/model/Model.h"

namespace devserver::detail {

// "/item/extend_capacity": at a capacity of 2000 or more 3; with "use_skip_ticket" one
// ad-skip ticket (10001), else one advertisement extension, is spent, and without one 2;
// else 1 with the capacity 5 higher (at most 2000) and the diff.
std::string ItemExtendCapacity(Core& core, Exchange& exchange);

// The advertisement extensions of the player left (3 for a player who has used none).
int AdExtensionsLeft(Store& store, const std::string& player);

// The home status's advertisement extensions of the inventory left ("item_count").
void FillHomeItemAds(Core& core, const Exchange& exchange,
                     Wamelo::OpenApi::Model::GetHomeStatus200Response& answer);

}  // namespace devserver::detail
