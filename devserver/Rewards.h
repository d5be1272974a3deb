// The reward operations of the game server: the daily login bonus with its doubling, and what
// the home status says of them.
#pragma once

#include <cstdint>
#include <string>

#include "devserver/RuleSupport.h"
#include "devserver/ServerCore.h"
#include "game/api/model/Model.h"

namespace devserver::detail {

// The server's day of a Unix time (UTC days).
std::int64_t ServerDay(std::int64_t unixSeconds);

// "/login_bonus/receive": once per server day the day's bonus of the calendar (or the one the
// controls set), 1 with its grant and diff; a second receive with "ad_watched" after today's
// single one, while doubling is offered and not yet taken, grants the same quantity again
// (answering the single amount); everything else 2.
std::string LoginBonusReceive(Core& core, Exchange& exchange);

// The home status's login bonus flag: due from the first status of a server day until it is
// received.
void FillHomeRewards(Core& core, const Exchange& exchange, Wamelo::OpenApi::Model::GetHomeStatus200Response& answer);

// Shared with the other operations: one item added to the player's data set with the change as
// created and updated rows (false for an item type the server cannot grant).
bool GrantItem(Wamelo::OpenApi::Model::UserDataSet& set, int itemType, int itemId, int quantity,
               Wamelo::OpenApi::Model::UserDataSet& created, Wamelo::OpenApi::Model::UserDataSet& updated);

}  // namespace devserver::detail
