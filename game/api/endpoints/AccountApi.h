// The game server's operations on the account: temporary token, creation, login, locale and deletion.
#pragma once

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_ACCOUNT_API_OPERATIONS(OP) \
    OP(PLAIN, GetAccountToken, "GET", "/account/token", JsonValue, GetAccountToken200Response, false) \
    OP(RECORD, PostAccountChangeLocale, "POST", "/account/change_locale", PostAccountChangeLocaleRequest, PostAccountChangeLocale200Response, true) \
    OP(RECORD, PostAccountCreate, "POST", "/account/create", PostAccountCreateRequest, PostAccountCreate200Response, false) \
    OP(PLAIN, PostAccountDelete, "POST", "/account/delete", JsonValue, PostAccountDelete200Response, true) \
    OP(RECORD, PostAccountLogin, "POST", "/account/login", PostAccountLoginRequest, PostAccountLogin200Response, false)

namespace Wamelo::OpenApi::Api {

WAMELO_DECLARE_API(AccountApi, WAMELO_ACCOUNT_API_OPERATIONS)

}  // namespace Wamelo::OpenApi::Api
