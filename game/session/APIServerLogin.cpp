// The hub's login: the temporary token, the account creation and the login with the stored
// login token.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/api/endpoints/AccountApi.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/session/APIServer.h"
#include "game/session/APIServerAnswer.h"

namespace Wamelo {

namespace Api = OpenApi::Api;
namespace M = OpenApi::Model;
using OpenApi::Client::ApiException;
using SaveId = SaveDataManager::SaveId;
using SessionDetail::Exchange;
using SessionDetail::kResultSuccess;

// Logs the player in, first creating an account when there is no login token to use. The steps
// hand values on through static state: AccountToken leaves the temporary token that AccountCreate
// sends, and AccountCreate leaves the login token that is saved and given to AccountLogin, so
// their order is fixed. The result is 1 when logged in and 0 when the terms must still be
// accepted. Refusals give -3, -2 or -1 for the token, creation and login steps, and exceptions in
// those steps give -5, -4 or -6.
host::Task<std::int32_t> APIServer::Login(bool newaccount, bool agree, Token token) {
    // A new account ignores any stored token, which forces the creation path below.
    String logintoken = newaccount ? std::nullopt : GetLoginToken();
    std::optional<ApiException> failure;

    if (!logintoken || logintoken->empty()) {
        // The steps show their own server errors; one that reaches this far is shown here.
        const char* failedStep = "AccountToken";
        // A handler may not contain co_await, so the exception is copied out and dealt with after
        // the try block.
        try {
            if (co_await AccountToken(token) != kResultSuccess) co_return -3;
            // Moved on only once the token step has succeeded, so a throw is blamed on the step
            // that was running.
            failedStep = "AccountCreate";
            if (co_await AccountCreate(AccountTempToken, token) != kResultSuccess) co_return -2;
            logintoken = LoginToken();
            // Reached only when the creation succeeded; a refused one has already returned -2.
            SaveDataManager::SaveString(SaveId::STR_LOGIN_TOKEN, logintoken);
        } catch (const ApiException& e) {
            failure = e;
        }
        if (failure) {
            co_await DoAPIException(std::move(failure), failedStep);
            // Comparing as string_view compares the text; two plain pointers would compare
            // addresses.
            co_return failedStep == std::string_view("AccountCreate") ? -4 : -5;
        }
    }

    try {
        if (co_await AccountLogin(logintoken, agree, token) != kResultSuccess) co_return -1;
        // The flag is fresh here, because AccountLogin sets it on the success code, the only way
        // to this line.
        co_return AgreementRequired ? 0 : 1;
    } catch (const ApiException& e) {
        failure = e;
    }
    co_await DoAPIException(std::move(failure), "AccountLogin");
    co_return -6;
}

host::Task<std::int32_t> APIServer::AccountToken(Token token) {
    Api::AccountApi api(GetConfiguration());
    auto sent = api.GetAccountTokenAsync(std::move(token));
    const auto keep = [](const auto& answer) {
        // On a refusal the previous temporary token stays, but Login stops before using it.
        if (answer->ResultCode() == kResultSuccess) AccountTempToken = answer->Token();
        return answer->ResultCode();
    };
    co_return co_await Exchange(std::move(sent), "AccountToken", keep);
}

host::Task<std::int32_t> APIServer::AccountCreate(String accounttoken, Token token) {
    Api::AccountApi api(GetConfiguration());
    const auto locale = static_cast<std::int32_t>(LanguageManager::CurrentLocaleCode());
    auto request = std::make_shared<const M::PostAccountCreateRequest>(std::move(accounttoken), locale);
    auto sent = api.PostAccountCreateAsync(std::move(request), std::move(token));
    const auto keep = [](const auto& answer) {
        // Kept whatever the result: a missing token makes the next start create an account.
        SetLoginToken(answer->Token());
        return answer->ResultCode();
    };
    co_return co_await Exchange(std::move(sent), "AccountCreate", keep);
}

host::Task<std::int32_t> APIServer::AccountLogin(String logintoken, bool agree, Token token) {
    Api::AccountApi api(GetConfiguration());
    auto request = std::make_shared<const M::PostAccountLoginRequest>(std::move(logintoken), agree);
    auto sent = api.PostAccountLoginAsync(std::move(request), std::move(token));
    const auto keep = [](const auto& answer) {
        const std::int32_t code = answer->ResultCode();
        // A refused login leaves the session token, user data and player fields as they were.
        if (code != kResultSuccess) return code;
        SetSessionToken(answer->Token());
        SetUserDataSet(answer->UserDataSet());
        PlayerId = answer->PlayerId();
        InvaiteCode = answer->InviteCode();
        IsUnderage = answer->IsUnderage();
        CountryCode = answer->Country();
        AgreementRequired = answer->AgreementRequired();
        // The title asks for the terms again.
        if (AgreementRequired) SaveDataManager::Save<bool>(SaveId::BOOL_TERMSOfSERVICE, false);
        return code;
    };
    co_return co_await Exchange(std::move(sent), "AccountLogin", keep);
}

}  // namespace Wamelo
