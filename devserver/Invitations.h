// The invitation operation of the game server.
#pragma once

#include <string>

#include "devserver/ServerCore.h"

namespace devserver::detail {

// "/invitation/accept", checked in this order: 2 for a code no account has (the empty code
// too), 4 for the player's own code, 3 when the player has accepted a code before, else 1
// and the acceptance is kept.
std::string InvitationAccept(Core& core, Exchange& exchange);

}  // namespace devserver::detail
