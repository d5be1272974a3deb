// The game server's operations on a friend's invitation code.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_INVITATION_API_OPERATIONS(OP) \
    OP(RECORD, PostInvitationAccept, "POST", "/invitation/accept", PostInvitationAcceptRequest, PostInvitationAccept200Response, true)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(InvitationApi, WAMELO_INVITATION_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
