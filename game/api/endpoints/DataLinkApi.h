// The game server's operations on the account's link to the ID service.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_DATA_LINK_API_OPERATIONS(OP) \
    OP(RECORD, PostDataLinkLink, "POST", "/data_link/link", PostDataLinkLinkRequest, PostDataLinkLink200Response, true) \
    OP(RECORD, PostDataLinkLogin, "POST", "/data_link/login", PostDataLinkLinkRequest, PostDataLinkLogin200Response, false) \
    OP(RECORD, PostDataLinkOverwrite, "POST", "/data_link/overwrite", PostDataLinkOverwriteRequest, PostDataLinkOverwrite200Response, true) \
    OP(RECORD, PostDataLinkUnlink, "POST", "/data_link/unlink", PostDataLinkUnlinkRequest, PostDataLinkUnlink200Response, true)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(DataLinkApi, WAMELO_DATA_LINK_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
