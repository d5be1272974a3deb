// The hub's account, data-link, achievement, album-delete and echo operations.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/api/endpoints/AccountApi.h"
#include "game/api/endpoints/AchievementApi.h"
#include "game/api/endpoints/AlbumApi.h"
#include "game/api/endpoints/DataLinkApi.h"
#include "game/api/endpoints/EchoApi.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/session/APIServer.h"
#include "game/session/APIServerAnswer.h"

namespace Wamelo {

namespace Api = OpenApi::Api;
namespace M = OpenApi::Model;
using OpenApi::Client::ApiException;
using SessionDetail::Answered;

namespace {

// Result codes the data-link answers share.
constexpr std::int32_t kSuccess = 1;
constexpr std::int32_t kAlreadyConnected = 2;
constexpr std::int32_t kAnotherPlayer = 3;

}  // namespace

host::Task<void> APIServer::AccountChangeLocale(std::int32_t localeCode, Token token) {
    Api::AccountApi api(GetConfiguration());
    auto request = std::make_shared<const M::PostAccountChangeLocaleRequest>(localeCode);
    std::optional<ApiException> failure;
    try {
        // Whatever the server answers, the choice is made on this device already.
        co_await api.PostAccountChangeLocaleWithHttpInfoAsync(std::move(request), std::move(token));
        co_return;
    } catch (const ApiException& e) {
        failure = e;
    }
    co_await DoAPIException(std::move(failure), "AccountChangeLocale");
}

host::Task<void> APIServer::AchievementUnlock(List<std::int32_t> achievementIds, Token token) {
    Api::AchievementApi api(GetConfiguration());
    auto request = std::make_shared<const M::PostAchievementUnlockRequest>(std::move(achievementIds));
    std::optional<ApiException> failure;
    try {
        co_await api.PostAchievementUnlockAsync(std::move(request), std::move(token));
        co_return;
    } catch (const ApiException& e) {
        failure = e;
    }
    co_await DoAPIException(std::move(failure), "AchievementUnlock");
}

host::Task<std::int32_t> APIServer::AlbumDelete(List<std::int32_t> photoIds, Token token) {
    Api::AlbumApi api(GetConfiguration());
    auto request = std::make_shared<const M::PostAlbumDeleteRequest>(std::move(photoIds));
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostAlbumDeleteAsync(std::move(request), std::move(token));
        Answered(answer, "AlbumDelete");
        SetUserDataDiff(answer->UserDataDiff());
        co_return answer->ResultCode();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "AlbumDelete");
}

host::Task<std::int32_t> APIServer::DataLinkLink(String authorizationCode, Token token) {
    Api::DataLinkApi api(GetConfiguration());
    auto request = std::make_shared<const M::PostDataLinkLinkRequest>(authorizationCode);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostDataLinkLinkAsync(std::move(request), std::move(token));
        Answered(answer, "DataLinkLink");
        const std::int32_t code = answer->ResultCode();
        if (code == kSuccess || code == kAlreadyConnected) SetLinkToken("linked:" + *authorizationCode);
        if (code == kAnotherPlayer) SetLinkToken(answer->LinkToken());
        if (code >= kSuccess && code <= kAnotherPlayer) LinkedUser = answer->LinkedUser();
        co_return code;
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "DataLinkLink");
}

host::Task<std::int32_t> APIServer::DataLinkUnLink(String authorizationCode, Token token) {
    Api::DataLinkApi api(GetConfiguration());
    auto request = std::make_shared<const M::PostDataLinkUnlinkRequest>(std::move(authorizationCode));
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostDataLinkUnlinkAsync(std::move(request), std::move(token));
        Answered(answer, "DataLinkUnLink");
        const std::int32_t code = answer->ResultCode();
        if (code == kSuccess || code == kAlreadyConnected) SetLinkToken(std::nullopt);
        co_return code;
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "DataLinkUnLink");
}

host::Task<std::int32_t> APIServer::DataLinkOverwrite(std::int32_t linkType, String linkToken, Token token) {
    Api::DataLinkApi api(GetConfiguration());
    String sent = linkToken ? std::move(linkToken)
                            : SaveDataManager::LoadString(SaveDataManager::SaveId::STR_LINK_TOKEN);
    auto request = std::make_shared<const M::PostDataLinkOverwriteRequest>(linkType, sent);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostDataLinkOverwriteAsync(std::move(request), std::move(token));
        Answered(answer, "DataLinkOverwrite");
        const std::int32_t code = answer->ResultCode();
        if (code == kSuccess) {
            SetLinkToken(sent);
            SetLoginToken(answer->Token());
        }
        co_return code;
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "DataLinkOverwrite");
}

host::Task<std::int32_t> APIServer::DataLinkLogin(String authorizationCode, Token token) {
    Api::DataLinkApi api(GetConfiguration());
    auto request = std::make_shared<const M::PostDataLinkLinkRequest>(std::move(authorizationCode));
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostDataLinkLoginAsync(std::move(request), std::move(token));
        Answered(answer, "DataLinkLogin");
        const std::int32_t code = answer->ResultCode();
        SetLoginToken(code == kSuccess ? answer->Token() : std::nullopt);
        co_return code;
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "DataLinkLogin");
}

host::Task<APIServer::String> APIServer::EchoPost(String message, std::int32_t status, Token token) {
    Api::EchoApi api(GetConfiguration());
    auto request = std::make_shared<const M::PostEchoPostRequest>(
        std::move(message), static_cast<M::PostEchoPostRequest::StatusEnum>(status));
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostEchoPostAsync(std::move(request), std::move(token));
        Answered(answer, "EchoPost");
        co_return answer->Message();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return std::to_string(co_await DoAPIException(std::move(failure), "EchoPost"));
}

host::Task<APIServer::String> APIServer::EchoGet(String message, std::int32_t status, Token token) {
    Api::EchoApi api(GetConfiguration());
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.GetEchoGetAsync(std::move(message), status, std::move(token));
        Answered(answer, "EchoGet");
        co_return answer->Message();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return std::to_string(co_await DoAPIException(std::move(failure), "EchoGet"));
}

}  // namespace Wamelo
