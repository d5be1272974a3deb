// The journey operations of the game server.
#pragma once

#include <cstdint>
#include <string>

#include "devserver/ServerCore.h"

namespace devserver::detail {

// The season of a UTC time: March to May 1, June to August 2, September to November 3, else 4.
int SeasonOf(std::int64_t unixSeconds);

// "/zell/go": 2 while a journey runs, 3 for items not owned or too many, 4 for a ticket asked
// without one, 5 for an item of an ended event, else 1 and the journey starts.
std::string ZellGo(Core& core, Exchange& exchange);
// "/zell/skip": 2 with no journey, 3 with no ticket, else 1 and the comeback is now.
std::string ZellSkip(Core& core, Exchange& exchange);
// "/zell/result": 3 with no journey, 2 before the comeback, else 1 with the rewards and photo.
std::string ZellResult(Core& core, Exchange& exchange);

}  // namespace devserver::detail
