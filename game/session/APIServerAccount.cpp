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
using SessionDetail::Exchange;
using SessionDetail::KeepDiff;

namespace {

// Result codes the data-link answers share.
constexpr std::int32_t kSuccess = 1;
// DataLinkLink and DataLinkUnLink treat this code like success, since the device then ends in the
// state that was asked for. DataLinkOverwrite and DataLinkLogin accept kSuccess alone.
constexpr std::int32_t kAlreadyConnected = 2;
// Highest of the three codes. DataLinkLink tests the range from kSuccess to this one, so the
// values must stay contiguous.
constexpr std::int32_t kAnotherPlayer = 3;

// The explicit return type makes the result of Exchange a String, so after an API error an echo
// completes with the status as text, for example "503".
constexpr auto EchoedMessage = [](const auto& answer) -> APIServer::String { return answer->Message(); };

}  // namespace

// Uses the Exchange without a reader: an API error still shows its dialog and returns to the
// title, after which the task completes normally.
host::Task<void> APIServer::AccountChangeLocale(std::int32_t localeCode, Token token) {
    Api::AccountApi api(GetConfiguration());
    auto request = std::make_shared<const M::PostAccountChangeLocaleRequest>(localeCode);
    // Whatever the server answers, the choice is made on this device already.
    auto sent = api.PostAccountChangeLocaleWithHttpInfoAsync(std::move(request), std::move(token));
    co_await Exchange(std::move(sent), "AccountChangeLocale");
}

// No reader is passed, so even a success status without a record is accepted here.
host::Task<void> APIServer::AchievementUnlock(List<std::int32_t> achievementIds, Token token) {
    Api::AchievementApi api(GetConfiguration());
    auto request = std::make_shared<const M::PostAchievementUnlockRequest>(std::move(achievementIds));
    auto sent = api.PostAchievementUnlockAsync(std::move(request), std::move(token));
    co_await Exchange(std::move(sent), "AchievementUnlock");
}

// KeepDiff stores the user data diff whatever the result code is. After an API error the returned
// number is the HTTP status instead, such as 503, and no diff is stored.
host::Task<std::int32_t> APIServer::AlbumDelete(List<std::int32_t> photoIds, Token token) {
    Api::AlbumApi api(GetConfiguration());
    auto request = std::make_shared<const M::PostAlbumDeleteRequest>(std::move(photoIds));
    auto sent = api.PostAlbumDeleteAsync(std::move(request), std::move(token));
    co_return co_await Exchange(std::move(sent), "AlbumDelete", KeepDiff);
}

host::Task<std::int32_t> APIServer::DataLinkLink(String authorizationCode, Token token) {
    Api::DataLinkApi api(GetConfiguration());
    // The code is passed without a move because the reader below needs it again once the answer
    // has arrived.
    auto request = std::make_shared<const M::PostDataLinkLinkRequest>(authorizationCode);
    auto sent = api.PostDataLinkLinkAsync(std::move(request), std::move(token));
    // Capturing by reference works because the parameter lives in this coroutine's frame, which
    // stays until Exchange has completed.
    const auto keep = [&authorizationCode](const auto& answer) {
        const std::int32_t code = answer->ResultCode();
        // With the code "abc", results 1 and 2 store "linked:abc", while result 3 stores the token
        // that the answer carries. LinkedUser follows for all three; any other result leaves both
        // as they were.
        if (code == kSuccess || code == kAlreadyConnected) SetLinkToken("linked:" + *authorizationCode);
        if (code == kAnotherPlayer) SetLinkToken(answer->LinkToken());
        if (code >= kSuccess && code <= kAnotherPlayer) LinkedUser = answer->LinkedUser();
        return code;
    };
    co_return co_await Exchange(std::move(sent), "DataLinkLink", keep);
}

host::Task<std::int32_t> APIServer::DataLinkUnLink(String authorizationCode, Token token) {
    Api::DataLinkApi api(GetConfiguration());
    auto request = std::make_shared<const M::PostDataLinkUnlinkRequest>(std::move(authorizationCode));
    auto sent = api.PostDataLinkUnlinkAsync(std::move(request), std::move(token));
    // Results 1 and 2 both clear the stored link token. Any other result, or an API error, keeps
    // it.
    const auto keep = [](const auto& answer) {
        const std::int32_t code = answer->ResultCode();
        if (code == kSuccess || code == kAlreadyConnected) SetLinkToken(std::nullopt);
        return code;
    };
    co_return co_await Exchange(std::move(sent), "DataLinkUnLink", keep);
}

host::Task<std::int32_t> APIServer::DataLinkOverwrite(std::int32_t linkType, String linkToken, Token token) {
    Api::DataLinkApi api(GetConfiguration());
    // The saved token is loaded only when the caller passes none. A token that is present but
    // empty is still sent as given.
    String sentToken = linkToken ? std::move(linkToken)
                                 : SaveDataManager::LoadString(SaveDataManager::SaveId::STR_LINK_TOKEN);
    auto request = std::make_shared<const M::PostDataLinkOverwriteRequest>(linkType, sentToken);
    auto sent = api.PostDataLinkOverwriteAsync(std::move(request), std::move(token));
    const auto keep = [&sentToken](const auto& answer) {
        const std::int32_t code = answer->ResultCode();
        // Both tokens change together and on success alone: the one just sent becomes the link
        // token, and the login token is taken from the answer.
        if (code == kSuccess) {
            SetLinkToken(sentToken);
            SetLoginToken(answer->Token());
        }
        return code;
    };
    co_return co_await Exchange(std::move(sent), "DataLinkOverwrite", keep);
}

host::Task<std::int32_t> APIServer::DataLinkLogin(String authorizationCode, Token token) {
    Api::DataLinkApi api(GetConfiguration());
    // Login reuses the request record of the link operation; only the endpoint called differs.
    auto request = std::make_shared<const M::PostDataLinkLinkRequest>(std::move(authorizationCode));
    auto sent = api.PostDataLinkLoginAsync(std::move(request), std::move(token));
    const auto keep = [](const auto& answer) {
        const std::int32_t code = answer->ResultCode();
        // Any result other than success drops the login token. An API error does not, because
        // Exchange then never calls this reader.
        SetLoginToken(code == kSuccess ? answer->Token() : std::nullopt);
        return code;
    };
    co_return co_await Exchange(std::move(sent), "DataLinkLogin", keep);
}

host::Task<APIServer::String> APIServer::EchoPost(String message, std::int32_t status, Token token) {
    Api::EchoApi api(GetConfiguration());
    // The status is cast to the request's enum without a range check, whereas EchoGet passes it on
    // as a plain number.
    auto request = std::make_shared<const M::PostEchoPostRequest>(
        std::move(message), static_cast<M::PostEchoPostRequest::StatusEnum>(status));
    auto sent = api.PostEchoPostAsync(std::move(request), std::move(token));
    co_return co_await Exchange(std::move(sent), "EchoPost", EchoedMessage);
}

host::Task<APIServer::String> APIServer::EchoGet(String message, std::int32_t status, Token token) {
    Api::EchoApi api(GetConfiguration());
    auto sent = api.GetEchoGetAsync(std::move(message), status, std::move(token));
    co_return co_await Exchange(std::move(sent), "EchoGet", EchoedMessage);
}

}  // namespace Wamelo
