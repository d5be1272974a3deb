/*
 * Runs the API operations from one table against a local server and checks what goes over the wire
 * and what comes back. Each row holds the expected request, a canned answer, and two callbacks
 * that perform the operation synchronously and asynchronously; helper templates reduce the
 * differing answer types to one plain record so that a single loop can compare them. The fixture
 * supplies the hooks and the configuration that the requests draw their headers from. Further
 * tests reuse the table for error statuses, and check query parameters and a response header on
 * their own. Hooks and engine are global state, so they are reset around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <typeindex>

#include "game/api/endpoints/AccessoryApi.h"
#include "game/api/endpoints/AccountApi.h"
#include "game/api/endpoints/AchievementApi.h"
#include "game/api/endpoints/AlbumApi.h"
#include "game/api/endpoints/CommercialApi.h"
#include "game/api/endpoints/DataLinkApi.h"
#include "game/api/endpoints/EchoApi.h"
#include "game/api/endpoints/ExchangeShopApi.h"
#include "game/api/endpoints/GiftApi.h"
#include "game/api/endpoints/HomeApi.h"
#include "game/api/endpoints/InvitationApi.h"
#include "game/api/endpoints/ItemApi.h"
#include "game/api/endpoints/LoginBonusApi.h"
#include "game/api/endpoints/MetadataApi.h"
#include "game/api/endpoints/MissionApi.h"
#include "game/api/endpoints/PaymentShopApi.h"
#include "game/api/endpoints/ServiceApi.h"
#include "game/api/endpoints/ZellApi.h"
#include "host/engine/Engine.h"
#include "tests/support/LoopbackServer.h"

namespace Api = Wamelo::OpenApi::Api;
namespace Model = Wamelo::OpenApi::Model;
namespace Json = Wamelo::Json;
using namespace Wamelo::OpenApi::Client;
using testsupport::LoopbackServer;
using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;

namespace {

// What a table row needs of an answer, whatever its record type.
struct Answer {
    // Zero is not a real HTTP status, so a record that was not filled in cannot pass for an
    // answer.
    int status = 0;
    // std::type_index has no default constructor, so it needs a starting value; void is a type
    // that no row expects.
    std::type_index type = typeid(void);
    // Tells a decoded object from a null one. The object's contents are not carried, as the table
    // compares types and presence.
    bool hasData = false;
};

// Runs frames until the task ends; true when it ended well with something decoded.
template <class T>
bool Finish(host::Task<T> task) {
    // steady_clock is not moved by changes to the system time, so the 20 seconds are real waiting
    // time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
        // The loop has to be pumped from here because completions are delivered by engine frames;
        // merely sleeping would leave the task pending. The outer while repeats this until the
        // task is done or the deadline has passed.
        host::Engine::Instance().RunUntil([&] { return task.IsCompleted(); }, 1000);
    }
    // Three endings meet here: success falls through to the value check, a task that ended badly
    // rethrows its exception so that the log shows the cause, and one still running at the
    // deadline returns false.
    if (!task.IsCompletedSuccessfully()) {
        if (task.IsCompleted()) std::rethrow_exception(task.Exception());
        return false;
    }
    // Has to be if constexpr: for a void task the other branch is discarded without being
    // instantiated, and comparing a void result with nullptr would not compile.
    if constexpr (std::is_void_v<T>) {
        return true;
    } else {
        // A task can succeed and still hold a null pointer, which counts as a failure here.
        return task.Result() != nullptr;
    }
}

// Drops the record type T from a response so that rows with different models fit one table. T
// survives as a run-time type value, which the test compares with the row's answerType.
template <class T>
Answer Erase(const ApiResponse<T>& response) {
    // Aggregate initialisation goes by position, so these three values must stay in the order in
    // which Answer declares its fields.
    return Answer{response.StatusCode(), response.ResponseType(), response.Data() != nullptr};
}

// One table row: the expected request, the answer to serve, and two ways to run the operation. The
// API class and the answer model are hidden behind std::function, so rows for different classes
// can share a vector.
struct Operation {
    // Also the text the client puts in its errors ("Error calling PostZellGo: ..."), so it must
    // match the operation's own spelling exactly, including a suffix such as _0.
    std::string name;
    // Besides being compared with the request, "POST" decides whether a Content-Length header is
    // expected.
    std::string method;
    // Compared as a whole string, so parameter order, percent-encoding and the slash in
    // "/metadata/" all count.
    std::string target;  // path and query as sent
    std::string body;    // "" when the request carries none
    // True in exactly the rows with a non-empty body; a POST without a body must not announce a
    // content type.
    bool contentType;
    // False in the two rows whose answer is a bare JsonValue: PostAchievementUnlock and
    // PostHomeSaveDecoration.
    bool accept;
    // Whether X-Zell-Authorization must be on the request. When false, the header must be absent,
    // even though the configuration holds a value for it.
    bool authorized;
    // The model that the synchronous call must report. Operations may share one, as PostZellGo and
    // PostZellSkip do, so it does not identify the row.
    std::type_index answerType;
    // Plain JSON; the tests put "ENC:" in front when they serve it, because the decode hook
    // accepts nothing else.
    std::string answerJson;
    // Takes the configuration as an argument because the server's address is known only once a
    // test has started its server.
    std::function<Answer(const std::shared_ptr<Configuration>&)> call;
    std::function<bool(const std::shared_ptr<Configuration>&)> callAsync;  // the body form the game awaits
};

// TApi cannot be deduced from a lambda passed for a std::function parameter, so each row names it:
// Row<Api::ZellApi>(...). With the class fixed, both lambdas convert implicitly and a call to a
// method the class lacks fails to compile.
template <class TApi>
Operation Row(std::string name, std::string method, std::string target, std::string body, bool contentType,
              bool accept, bool authorized, std::type_index answerType, std::string answerJson,
              std::function<Answer(TApi&)> call, std::function<bool(TApi&)> callAsync) {
    // The strings are moved in, while the callbacks are captured by copy, so the finished row owns
    // all it needs and outlives the arguments of Row.
    return Operation{std::move(name), std::move(method), std::move(target), std::move(body), contentType, accept,
                      authorized, answerType, std::move(answerJson),
                      [call](const std::shared_ptr<Configuration>& config) {
                          // A new API object for each call, so one run cannot leave state in the
                          // object for the next; what they share is the configuration.
                          TApi api(config);
                          return call(api);
                      },
                      [callAsync](const std::shared_ptr<Configuration>& config) {
                          // The object lives until callAsync returns, and the row lambdas finish
                          // the task inside that call, so here it outlasts the whole operation.
                          // AsyncOperationTest covers the case where it is destroyed first.
                          TApi api(config);
                          return callAsync(api);
                      }};
}

// Builds the table anew on each call and returns it by value. Row order carries no meaning, but
// the number of rows is asserted in the main test, so adding or removing an operation means
// changing that number too.
std::vector<Operation> AllOperations() {
    // After the name come method, target, body, the flags contentType, accept and authorized, the
    // answer type, its JSON and the two callbacks. The three flags are plain bools side by side,
    // so a swapped pair still compiles. Names and paths do not always correspond:
    // PostAlbumSetFavorite_0 goes to /album/set_pin, GetServiceStatus to /metadata/status and
    // PostGiftsAccept to /gift/accept. Models are shared across operations as well:
    // PostDataLinkLogin sends a PostDataLinkLinkRequest, and PostAlbumUnlockHint answers with
    // PostAlbumDelete200Response.
    return {
        Row<Api::ZellApi>("PostZellGo", "POST", "/zell/go", Json::Write(Model::PostZellGoRequest{}), true, true, true, typeid(Model::PostZellSkip200Response), Json::Write(Model::PostZellSkip200Response{}),
                        [](Api::ZellApi& api) { return Erase(api.PostZellGoWithHttpInfo(std::make_shared<const Model::PostZellGoRequest>())); },
                        [](Api::ZellApi& api) { return Finish(api.PostZellGoAsync(std::make_shared<const Model::PostZellGoRequest>())); }),
        Row<Api::ZellApi>("PostZellResult", "POST", "/zell/result", "", false, true, true, typeid(Model::PostZellResult200Response), Json::Write(Model::PostZellResult200Response{}),
                        [](Api::ZellApi& api) { return Erase(api.PostZellResultWithHttpInfo()); },
                        [](Api::ZellApi& api) { return Finish(api.PostZellResultAsync()); }),
        Row<Api::ZellApi>("PostZellSkip", "POST", "/zell/skip", "", false, true, true, typeid(Model::PostZellSkip200Response), Json::Write(Model::PostZellSkip200Response{}),
                        [](Api::ZellApi& api) { return Erase(api.PostZellSkipWithHttpInfo()); },
                        [](Api::ZellApi& api) { return Finish(api.PostZellSkipAsync()); }),
        Row<Api::AlbumApi>("PostAlbumDelete", "POST", "/album/delete", Json::Write(Model::PostAlbumDeleteRequest{}), true, true, true, typeid(Model::PostAlbumDelete200Response), Json::Write(Model::PostAlbumDelete200Response{}),
                        [](Api::AlbumApi& api) { return Erase(api.PostAlbumDeleteWithHttpInfo(std::make_shared<const Model::PostAlbumDeleteRequest>())); },
                        [](Api::AlbumApi& api) { return Finish(api.PostAlbumDeleteAsync(std::make_shared<const Model::PostAlbumDeleteRequest>())); }),
        Row<Api::AlbumApi>("PostAlbumDestinationStatus", "POST", "/album/destination_status", Json::Write(Model::PostAlbumDestinationStatusRequest{}), true, true, true, typeid(Model::PostAlbumDestinationStatus200Response), Json::Write(Model::PostAlbumDestinationStatus200Response{}),
                        [](Api::AlbumApi& api) { return Erase(api.PostAlbumDestinationStatusWithHttpInfo(std::make_shared<const Model::PostAlbumDestinationStatusRequest>())); },
                        [](Api::AlbumApi& api) { return Finish(api.PostAlbumDestinationStatusAsync(std::make_shared<const Model::PostAlbumDestinationStatusRequest>())); }),
        Row<Api::AlbumApi>("PostAlbumExtendCapacity", "POST", "/album/extend_capacity", Json::Write(Model::PostAlbumExtendCapacityRequest{}), true, true, true, typeid(Model::PostAlbumDelete200Response), Json::Write(Model::PostAlbumDelete200Response{}),
                        [](Api::AlbumApi& api) { return Erase(api.PostAlbumExtendCapacityWithHttpInfo(std::make_shared<const Model::PostAlbumExtendCapacityRequest>())); },
                        [](Api::AlbumApi& api) { return Finish(api.PostAlbumExtendCapacityAsync(std::make_shared<const Model::PostAlbumExtendCapacityRequest>())); }),
        Row<Api::AlbumApi>("PostAlbumSetFavorite", "POST", "/album/set_favorite", Json::Write(Model::PostAlbumSetFavoriteRequest{}), true, true, true, typeid(Model::PostAlbumDelete200Response), Json::Write(Model::PostAlbumDelete200Response{}),
                        [](Api::AlbumApi& api) { return Erase(api.PostAlbumSetFavoriteWithHttpInfo(std::make_shared<const Model::PostAlbumSetFavoriteRequest>())); },
                        [](Api::AlbumApi& api) { return Finish(api.PostAlbumSetFavoriteAsync(std::make_shared<const Model::PostAlbumSetFavoriteRequest>())); }),
        Row<Api::AlbumApi>("PostAlbumSetFavorite_0", "POST", "/album/set_pin", Json::Write(Model::PostAlbumSetFavoriteRequest1{}), true, true, true, typeid(Model::PostAlbumSetFavorite200Response), Json::Write(Model::PostAlbumSetFavorite200Response{}),
                        [](Api::AlbumApi& api) { return Erase(api.PostAlbumSetFavorite_0WithHttpInfo(std::make_shared<const Model::PostAlbumSetFavoriteRequest1>())); },
                        [](Api::AlbumApi& api) { return Finish(api.PostAlbumSetFavorite_0Async(std::make_shared<const Model::PostAlbumSetFavoriteRequest1>())); }),
        Row<Api::AlbumApi>("PostAlbumUnlockHint", "POST", "/album/unlock_hint", Json::Write(Model::PostAlbumUnlockHintRequest{}), true, true, true, typeid(Model::PostAlbumDelete200Response), Json::Write(Model::PostAlbumDelete200Response{}),
                        [](Api::AlbumApi& api) { return Erase(api.PostAlbumUnlockHintWithHttpInfo(std::make_shared<const Model::PostAlbumUnlockHintRequest>())); },
                        [](Api::AlbumApi& api) { return Finish(api.PostAlbumUnlockHintAsync(std::make_shared<const Model::PostAlbumUnlockHintRequest>())); }),
        Row<Api::AccessoryApi>("PostAccessoryReinforce", "POST", "/accessory/reinforce", Json::Write(Model::PostAccessoryReinforceRequest{}), true, true, true, typeid(Model::PostAccessoryReinforce200Response), Json::Write(Model::PostAccessoryReinforce200Response{}),
                        [](Api::AccessoryApi& api) { return Erase(api.PostAccessoryReinforceWithHttpInfo(std::make_shared<const Model::PostAccessoryReinforceRequest>())); },
                        [](Api::AccessoryApi& api) { return Finish(api.PostAccessoryReinforceAsync(std::make_shared<const Model::PostAccessoryReinforceRequest>())); }),
        Row<Api::AccessoryApi>("PostAccessorySell", "POST", "/accessory/sell", Json::Write(Model::PostAccessorySellRequest{}), true, true, true, typeid(Model::PostAccessorySell200Response), Json::Write(Model::PostAccessorySell200Response{}),
                        [](Api::AccessoryApi& api) { return Erase(api.PostAccessorySellWithHttpInfo(std::make_shared<const Model::PostAccessorySellRequest>())); },
                        [](Api::AccessoryApi& api) { return Finish(api.PostAccessorySellAsync(std::make_shared<const Model::PostAccessorySellRequest>())); }),
        Row<Api::ItemApi>("PostItemExtendCapacity", "POST", "/item/extend_capacity", Json::Write(Model::PostItemExtendCapacityRequest{}), true, true, true, typeid(Model::PostItemExtendCapacity200Response), Json::Write(Model::PostItemExtendCapacity200Response{}),
                        [](Api::ItemApi& api) { return Erase(api.PostItemExtendCapacityWithHttpInfo(std::make_shared<const Model::PostItemExtendCapacityRequest>())); },
                        [](Api::ItemApi& api) { return Finish(api.PostItemExtendCapacityAsync(std::make_shared<const Model::PostItemExtendCapacityRequest>())); }),
        Row<Api::CommercialApi>("PostCommercialWatch", "POST", "/commercial/watch", Json::Write(Model::PostCommercialWatchRequest{}), true, true, true, typeid(Model::PostCommercialWatch200Response), Json::Write(Model::PostCommercialWatch200Response{}),
                        [](Api::CommercialApi& api) { return Erase(api.PostCommercialWatchWithHttpInfo(std::make_shared<const Model::PostCommercialWatchRequest>())); },
                        [](Api::CommercialApi& api) { return Finish(api.PostCommercialWatchAsync(std::make_shared<const Model::PostCommercialWatchRequest>())); }),
        Row<Api::AchievementApi>("PostAchievementUnlock", "POST", "/achievement/unlock", Json::Write(Model::PostAchievementUnlockRequest{}), true, false, true, typeid(JsonValue), "{}",
                        [](Api::AchievementApi& api) { return Erase(api.PostAchievementUnlockWithHttpInfo(std::make_shared<const Model::PostAchievementUnlockRequest>())); },
                        [](Api::AchievementApi& api) { return Finish(api.PostAchievementUnlockAsync(std::make_shared<const Model::PostAchievementUnlockRequest>())); }),
        Row<Api::AccountApi>("GetAccountToken", "GET", "/account/token", "", false, true, false, typeid(Model::GetAccountToken200Response), Json::Write(Model::GetAccountToken200Response{}),
                        [](Api::AccountApi& api) { return Erase(api.GetAccountTokenWithHttpInfo()); },
                        [](Api::AccountApi& api) { return Finish(api.GetAccountTokenAsync()); }),
        Row<Api::AccountApi>("PostAccountChangeLocale", "POST", "/account/change_locale", Json::Write(Model::PostAccountChangeLocaleRequest{}), true, true, true, typeid(Model::PostAccountChangeLocale200Response), Json::Write(Model::PostAccountChangeLocale200Response{}),
                        [](Api::AccountApi& api) { return Erase(api.PostAccountChangeLocaleWithHttpInfo(std::make_shared<const Model::PostAccountChangeLocaleRequest>())); },
                        [](Api::AccountApi& api) { return Finish(api.PostAccountChangeLocaleAsync(std::make_shared<const Model::PostAccountChangeLocaleRequest>())); }),
        Row<Api::AccountApi>("PostAccountCreate", "POST", "/account/create", Json::Write(Model::PostAccountCreateRequest{}), true, true, false, typeid(Model::PostAccountCreate200Response), Json::Write(Model::PostAccountCreate200Response{}),
                        [](Api::AccountApi& api) { return Erase(api.PostAccountCreateWithHttpInfo(std::make_shared<const Model::PostAccountCreateRequest>())); },
                        [](Api::AccountApi& api) { return Finish(api.PostAccountCreateAsync(std::make_shared<const Model::PostAccountCreateRequest>())); }),
        Row<Api::AccountApi>("PostAccountDelete", "POST", "/account/delete", "", false, true, true, typeid(Model::PostAccountDelete200Response), Json::Write(Model::PostAccountDelete200Response{}),
                        [](Api::AccountApi& api) { return Erase(api.PostAccountDeleteWithHttpInfo()); },
                        [](Api::AccountApi& api) { return Finish(api.PostAccountDeleteAsync()); }),
        Row<Api::AccountApi>("PostAccountLogin", "POST", "/account/login", Json::Write(Model::PostAccountLoginRequest{}), true, true, false, typeid(Model::PostAccountLogin200Response), Json::Write(Model::PostAccountLogin200Response{}),
                        [](Api::AccountApi& api) { return Erase(api.PostAccountLoginWithHttpInfo(std::make_shared<const Model::PostAccountLoginRequest>())); },
                        [](Api::AccountApi& api) { return Finish(api.PostAccountLoginAsync(std::make_shared<const Model::PostAccountLoginRequest>())); }),
        Row<Api::DataLinkApi>("PostDataLinkLink", "POST", "/data_link/link", Json::Write(Model::PostDataLinkLinkRequest{}), true, true, true, typeid(Model::PostDataLinkLink200Response), Json::Write(Model::PostDataLinkLink200Response{}),
                        [](Api::DataLinkApi& api) { return Erase(api.PostDataLinkLinkWithHttpInfo(std::make_shared<const Model::PostDataLinkLinkRequest>())); },
                        [](Api::DataLinkApi& api) { return Finish(api.PostDataLinkLinkAsync(std::make_shared<const Model::PostDataLinkLinkRequest>())); }),
        Row<Api::DataLinkApi>("PostDataLinkLogin", "POST", "/data_link/login", Json::Write(Model::PostDataLinkLinkRequest{}), true, true, false, typeid(Model::PostDataLinkLogin200Response), Json::Write(Model::PostDataLinkLogin200Response{}),
                        [](Api::DataLinkApi& api) { return Erase(api.PostDataLinkLoginWithHttpInfo(std::make_shared<const Model::PostDataLinkLinkRequest>())); },
                        [](Api::DataLinkApi& api) { return Finish(api.PostDataLinkLoginAsync(std::make_shared<const Model::PostDataLinkLinkRequest>())); }),
        Row<Api::DataLinkApi>("PostDataLinkOverwrite", "POST", "/data_link/overwrite", Json::Write(Model::PostDataLinkOverwriteRequest{}), true, true, true, typeid(Model::PostDataLinkOverwrite200Response), Json::Write(Model::PostDataLinkOverwrite200Response{}),
                        [](Api::DataLinkApi& api) { return Erase(api.PostDataLinkOverwriteWithHttpInfo(std::make_shared<const Model::PostDataLinkOverwriteRequest>())); },
                        [](Api::DataLinkApi& api) { return Finish(api.PostDataLinkOverwriteAsync(std::make_shared<const Model::PostDataLinkOverwriteRequest>())); }),
        Row<Api::DataLinkApi>("PostDataLinkUnlink", "POST", "/data_link/unlink", Json::Write(Model::PostDataLinkUnlinkRequest{}), true, true, true, typeid(Model::PostDataLinkUnlink200Response), Json::Write(Model::PostDataLinkUnlink200Response{}),
                        [](Api::DataLinkApi& api) { return Erase(api.PostDataLinkUnlinkWithHttpInfo(std::make_shared<const Model::PostDataLinkUnlinkRequest>())); },
                        [](Api::DataLinkApi& api) { return Finish(api.PostDataLinkUnlinkAsync(std::make_shared<const Model::PostDataLinkUnlinkRequest>())); }),
        Row<Api::ServiceApi>("GetServiceStatus", "GET", "/metadata/status", "", false, true, false, typeid(Model::GetServiceStatus200Response), Json::Write(Model::GetServiceStatus200Response{}),
                        [](Api::ServiceApi& api) { return Erase(api.GetServiceStatusWithHttpInfo()); },
                        [](Api::ServiceApi& api) { return Finish(api.GetServiceStatusAsync()); }),
        Row<Api::InvitationApi>("PostInvitationAccept", "POST", "/invitation/accept", Json::Write(Model::PostInvitationAcceptRequest{}), true, true, true, typeid(Model::PostInvitationAccept200Response), Json::Write(Model::PostInvitationAccept200Response{}),
                        [](Api::InvitationApi& api) { return Erase(api.PostInvitationAcceptWithHttpInfo(std::make_shared<const Model::PostInvitationAcceptRequest>())); },
                        [](Api::InvitationApi& api) { return Finish(api.PostInvitationAcceptAsync(std::make_shared<const Model::PostInvitationAcceptRequest>())); }),
        Row<Api::HomeApi>("GetHomeStatus", "GET", "/home/status", "", false, true, true, typeid(Model::GetHomeStatus200Response), Json::Write(Model::GetHomeStatus200Response{}),
                        [](Api::HomeApi& api) { return Erase(api.GetHomeStatusWithHttpInfo()); },
                        [](Api::HomeApi& api) { return Finish(api.GetHomeStatusAsync()); }),
        Row<Api::HomeApi>("PostAcceptSnsReward", "POST", "/home/accept_sns_reward", Json::Write(Model::PostAcceptSnsRewardRequest{}), true, true, true, typeid(Model::PostHomeAcceptCharacterReward200Response), Json::Write(Model::PostHomeAcceptCharacterReward200Response{}),
                        [](Api::HomeApi& api) { return Erase(api.PostAcceptSnsRewardWithHttpInfo(std::make_shared<const Model::PostAcceptSnsRewardRequest>())); },
                        [](Api::HomeApi& api) { return Finish(api.PostAcceptSnsRewardAsync(std::make_shared<const Model::PostAcceptSnsRewardRequest>())); }),
        Row<Api::HomeApi>("PostHomeAcceptCharacterReward", "POST", "/home/accept_character_reward", Json::Write(Model::PostHomeAcceptCharacterRewardRequest{}), true, true, true, typeid(Model::PostHomeAcceptCharacterReward200Response), Json::Write(Model::PostHomeAcceptCharacterReward200Response{}),
                        [](Api::HomeApi& api) { return Erase(api.PostHomeAcceptCharacterRewardWithHttpInfo(std::make_shared<const Model::PostHomeAcceptCharacterRewardRequest>())); },
                        [](Api::HomeApi& api) { return Finish(api.PostHomeAcceptCharacterRewardAsync(std::make_shared<const Model::PostHomeAcceptCharacterRewardRequest>())); }),
        Row<Api::HomeApi>("PostHomePutFood", "POST", "/home/put_food", Json::Write(Model::PostHomePutFoodRequest{}), true, true, true, typeid(Model::PostHomePutFood200Response), Json::Write(Model::PostHomePutFood200Response{}),
                        [](Api::HomeApi& api) { return Erase(api.PostHomePutFoodWithHttpInfo(std::make_shared<const Model::PostHomePutFoodRequest>())); },
                        [](Api::HomeApi& api) { return Finish(api.PostHomePutFoodAsync(std::make_shared<const Model::PostHomePutFoodRequest>())); }),
        Row<Api::HomeApi>("PostHomeSaveDecoration", "POST", "/home/save_decoration", "", false, false, true, typeid(JsonValue), "{}",
                        [](Api::HomeApi& api) { return Erase(api.PostHomeSaveDecorationWithHttpInfo()); },
                        [](Api::HomeApi& api) { return Finish(api.PostHomeSaveDecorationAsync()); }),
        Row<Api::GiftApi>("GetGiftList", "GET", "/gift/list", "", false, true, true, typeid(Model::GetGiftList200Response), Json::Write(Model::GetGiftList200Response{}),
                        [](Api::GiftApi& api) { return Erase(api.GetGiftListWithHttpInfo()); },
                        [](Api::GiftApi& api) { return Finish(api.GetGiftListAsync()); }),
        Row<Api::GiftApi>("PostGiftsAccept", "POST", "/gift/accept", Json::Write(Model::PostGiftsAcceptRequest{}), true, true, true, typeid(Model::PostGiftsAccept200Response), Json::Write(Model::PostGiftsAccept200Response{}),
                        [](Api::GiftApi& api) { return Erase(api.PostGiftsAcceptWithHttpInfo(std::make_shared<const Model::PostGiftsAcceptRequest>())); },
                        [](Api::GiftApi& api) { return Finish(api.PostGiftsAcceptAsync(std::make_shared<const Model::PostGiftsAcceptRequest>())); }),
        Row<Api::LoginBonusApi>("PostLoginBonusReceive", "POST", "/login_bonus/receive", Json::Write(Model::PostLoginBonusReceiveRequest{}), true, true, true, typeid(Model::PostLoginBonusReceive200Response), Json::Write(Model::PostLoginBonusReceive200Response{}),
                        [](Api::LoginBonusApi& api) { return Erase(api.PostLoginBonusReceiveWithHttpInfo(std::make_shared<const Model::PostLoginBonusReceiveRequest>())); },
                        [](Api::LoginBonusApi& api) { return Finish(api.PostLoginBonusReceiveAsync(std::make_shared<const Model::PostLoginBonusReceiveRequest>())); }),
        Row<Api::MissionApi>("GetMissionStatus", "GET", "/mission/status", "", false, true, true, typeid(Model::GetMissionStatus200Response), Json::Write(Model::GetMissionStatus200Response{}),
                        [](Api::MissionApi& api) { return Erase(api.GetMissionStatusWithHttpInfo()); },
                        [](Api::MissionApi& api) { return Finish(api.GetMissionStatusAsync()); }),
        Row<Api::MissionApi>("PostMissionReceive", "POST", "/mission/receive", Json::Write(Model::PostMissionReceiveRequest{}), true, true, true, typeid(Model::PostMissionReceive200Response), Json::Write(Model::PostMissionReceive200Response{}),
                        [](Api::MissionApi& api) { return Erase(api.PostMissionReceiveWithHttpInfo(std::make_shared<const Model::PostMissionReceiveRequest>())); },
                        [](Api::MissionApi& api) { return Finish(api.PostMissionReceiveAsync(std::make_shared<const Model::PostMissionReceiveRequest>())); }),
        Row<Api::ExchangeShopApi>("PostExchangeShopProducts", "POST", "/exchange_shop/products", Json::Write(Model::PostExchangeShopProductsRequest{}), true, true, true, typeid(Model::PostExchangeShopProducts200Response), Json::Write(Model::PostExchangeShopProducts200Response{}),
                        [](Api::ExchangeShopApi& api) { return Erase(api.PostExchangeShopProductsWithHttpInfo(std::make_shared<const Model::PostExchangeShopProductsRequest>())); },
                        [](Api::ExchangeShopApi& api) { return Finish(api.PostExchangeShopProductsAsync(std::make_shared<const Model::PostExchangeShopProductsRequest>())); }),
        Row<Api::ExchangeShopApi>("PostExchangeShopPurchase", "POST", "/exchange_shop/purchase", Json::Write(Model::PostExchangeShopPurchaseRequest{}), true, true, true, typeid(Model::PostExchangeShopPurchase200Response), Json::Write(Model::PostExchangeShopPurchase200Response{}),
                        [](Api::ExchangeShopApi& api) { return Erase(api.PostExchangeShopPurchaseWithHttpInfo(std::make_shared<const Model::PostExchangeShopPurchaseRequest>())); },
                        [](Api::ExchangeShopApi& api) { return Finish(api.PostExchangeShopPurchaseAsync(std::make_shared<const Model::PostExchangeShopPurchaseRequest>())); }),
        Row<Api::PaymentShopApi>("PostPaymentShopProducts", "POST", "/payment_shop/products", Json::Write(Model::PostPaymentShopProductsRequest{}), true, true, true, typeid(Model::PostPaymentShopProducts200Response), Json::Write(Model::PostPaymentShopProducts200Response{}),
                        [](Api::PaymentShopApi& api) { return Erase(api.PostPaymentShopProductsWithHttpInfo(std::make_shared<const Model::PostPaymentShopProductsRequest>())); },
                        [](Api::PaymentShopApi& api) { return Finish(api.PostPaymentShopProductsAsync(std::make_shared<const Model::PostPaymentShopProductsRequest>())); }),
        Row<Api::PaymentShopApi>("PostPaymentShopValidate", "POST", "/payment_shop/validate", Json::Write(Model::PostPaymentShopValidateRequest{}), true, true, true, typeid(Model::PostPaymentShopValidate200Response), Json::Write(Model::PostPaymentShopValidate200Response{}),
                        [](Api::PaymentShopApi& api) { return Erase(api.PostPaymentShopValidateWithHttpInfo(std::make_shared<const Model::PostPaymentShopValidateRequest>())); },
                        [](Api::PaymentShopApi& api) { return Finish(api.PostPaymentShopValidateAsync(std::make_shared<const Model::PostPaymentShopValidateRequest>())); }),
        Row<Api::PaymentShopApi>("PostPaymentShopVerifyReceipt", "POST", "/payment_shop/verify_receipt", Json::Write(Model::PostPaymentShopVerifyReceiptRequest{}), true, true, true, typeid(Model::PostPaymentShopVerifyReceipt200Response), Json::Write(Model::PostPaymentShopVerifyReceipt200Response{}),
                        [](Api::PaymentShopApi& api) { return Erase(api.PostPaymentShopVerifyReceiptWithHttpInfo(std::make_shared<const Model::PostPaymentShopVerifyReceiptRequest>())); },
                        [](Api::PaymentShopApi& api) { return Finish(api.PostPaymentShopVerifyReceiptAsync(std::make_shared<const Model::PostPaymentShopVerifyReceiptRequest>())); }),
        Row<Api::EchoApi>("GetEchoGet", "GET", "/echo/get?message=hi&status=200", "", false, true, false,
                          typeid(Model::GetEchoGet200Response), Json::Write(Model::GetEchoGet200Response{}),
                          [](Api::EchoApi& api) { return Erase(api.GetEchoGetWithHttpInfo("hi", 200)); },
                        [](Api::EchoApi& api) { return Finish(api.GetEchoGetAsync("hi", 200)); }),
        Row<Api::EchoApi>("PostEchoPost", "POST", "/echo/post", Json::Write(Model::PostEchoPostRequest{}), true, true,
                          false, typeid(Model::GetEchoGet200Response), Json::Write(Model::GetEchoGet200Response{}),
                          [](Api::EchoApi& api) {
                              // The request is default-constructed, just like the model serialised
                              // in the body column, so the two texts can be compared directly. A
                              // row that passed a filled-in request here would have to fill in the
                              // column in the same way.
                              return Erase(api.PostEchoPostWithHttpInfo(std::make_shared<const Model::PostEchoPostRequest>()));
                          },
                          [](Api::EchoApi& api) {
                              // The asynchronous form gets an equal request of its own, because
                              // the test expects both forms to put the same body and headers on
                              // the wire.
                              return Finish(api.PostEchoPostAsync(std::make_shared<const Model::PostEchoPostRequest>()));
                          }),
        Row<Api::MetadataApi>("GetMetadata", "GET", "/metadata/?locale_id=2", "", false, true, false,
                              typeid(Model::GetMetadata200Response), Json::Write(Model::GetMetadata200Response{}),
                              [](Api::MetadataApi& api) { return Erase(api.GetMetadataWithHttpInfo(2)); },
                        [](Api::MetadataApi& api) { return Finish(api.GetMetadataAsync(2)); }),
    };
}

// Gives each test a reset engine, known hooks and a complete configuration. It notes no threads,
// unlike the fixture in AsyncOperationTest, because here the content of the messages is what
// counts.
class EndpointTableTest : public testing::Test {
protected:
    void SetUp() override {
        // Engine and hooks are reset before the new hooks go in; resetting afterwards would remove
        // them again.
        host::Engine::ResetForTests();
        ApiHooks::ResetForTests();
        // Stands in for decoding by cutting a four-character marker: "ENC:{}" becomes "{}".
        // Returning nullopt for other text means that an answer can be decoded only if it really
        // passed through this hook.
        ApiHooks::SetDecryptHook([](const std::string& body) -> std::optional<std::string> {
            if (body.rfind("ENC:", 0) != 0) return std::nullopt;
            return body.substr(4);
        });
        // A constant signature is enough: its presence on a recorded request proves that the hook
        // ran for that operation, and being constant it cannot make the synchronous and
        // asynchronous headers differ.
        ApiHooks::SetSignatureHook([](HttpRequestMessage& request) { request.AddHeader("X-Zell-Signature", "signed"); });
        // Swallows the client's log lines, which the error test would otherwise produce in bulk.
        ClientLog::SetSink([](const std::string&) {});
    }
    void TearDown() override {
        // Undone here as well as in SetUp, so that suites in the same process that do not reset
        // for themselves start without these hooks.
        host::Engine::ResetForTests();
        ApiHooks::ResetForTests();
        // A null sink takes the silent one out again.
        ClientLog::SetSink(nullptr);
    }

    // Sets all five X-Zell keys. Four are expected on each request in the table; the fifth,
    // X-Zell-Authorization, only where the row asks for it.
    std::shared_ptr<Configuration> GameConfig(const std::string& basePath) {
        auto config = std::make_shared<Configuration>();
        config->SetBasePath(basePath);
        config->AddApiKey("X-Zell-Identifier", "app.id");
        config->AddApiKey("X-Zell-Version", "1.2.3");
        // Present for all rows on purpose: when the header is missing from a request, the
        // operation left it out and not the configuration.
        config->AddApiKey("X-Zell-Authorization", "session-token");
        // A fixed time, so the headers of two requests sent one after the other can be compared
        // for equality.
        config->AddApiKey("X-Zell-Timestamp", "1700000000");
        config->AddApiKey("X-Zell-Platform", "android");
        return config;
    }
};

}  // namespace

// Runs each row twice against the same server, first synchronously with a full check of the
// request, then asynchronously, where it is enough to compare with the first request.
TEST_F(EndpointTableTest, EveryOperationSendsItsRequestAndDecodesItsAnswer) {
    const std::vector<Operation> operations = AllOperations();
    // Guards against a row lost while editing. ASSERT stops the test before a request is sent, so
    // the count is the first thing to update with the table.
    ASSERT_EQ(operations.size(), 43u);
    LoopbackServer server;
    const auto config = GameConfig(server.BaseUrl());
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        // Queued before the call, because the synchronous form blocks this thread until the answer
        // is there and nothing could be queued meanwhile.
        server.Enqueue(ScriptedResponse{200, {}, "ENC:" + op.answerJson});
        // A refusal or decode error surfaces as an exception, which ends the whole test at this
        // row instead of moving on to the next.
        const Answer answer = op.call(config);
        EXPECT_EQ(answer.status, 200);
        // Compares run-time types, which catches an operation that decodes into the wrong model
        // even when the JSON would fit both.
        EXPECT_EQ(answer.type, op.answerType);
        EXPECT_TRUE(answer.hasData);

        // Kept as a copy, since the asynchronous call below replaces the server's last request.
        const RecordedRequest sent = server.LastRequest();
        EXPECT_EQ(sent.Method, op.method);
        EXPECT_EQ(sent.Target, op.target);
        EXPECT_EQ(sent.Body, op.body);
        // A POST must state its length even when the body is empty, as for PostZellResult; a GET
        // must not carry the header at all.
        EXPECT_EQ(sent.HasHeader("Content-Length"), op.method == "POST");
        if (op.contentType) {
            // The exact string, charset included; "application/json" alone would fail.
            EXPECT_EQ(sent.Header("Content-Type"), "application/json; charset=utf-8");
        } else {
            EXPECT_FALSE(sent.HasHeader("Content-Type"));
        }
        // Presence is checked in both directions, so a row with accept set to false also fails if
        // the header turns up.
        EXPECT_EQ(sent.HasHeader("Accept"), op.accept);
        if (op.accept) {
            EXPECT_EQ(sent.Header("Accept"), "application/json");
        }
        // Checks both directions too: PostAccountLogin must go out without the session token, and
        // PostAccountDelete must not go out without it.
        EXPECT_EQ(sent.HasHeader("X-Zell-Authorization"), op.authorized);
        for (const char* header : {"X-Zell-Identifier", "X-Zell-Version", "X-Zell-Timestamp", "X-Zell-Platform"}) {
            // Counts instead of testing presence, so a header added twice is noticed; the streamed
            // name tells which of the four went wrong.
            EXPECT_EQ(sent.HeaderCount(header), 1u) << header;
        }
        EXPECT_EQ(sent.Header("X-Zell-Signature"), "signed");
        // In HTTP, "Expect: 100-continue" makes a client wait for an interim reply before it sends
        // the body; the requests here must not ask for that.
        EXPECT_FALSE(sent.HasHeader("Expect"));

        // The first answer was used up by the synchronous call, so the second call needs its own.
        server.Enqueue(ScriptedResponse{200, {}, "ENC:" + op.answerJson});
        // False means that the task was still running at the deadline or delivered a null value; a
        // failed task throws instead, with its own message.
        EXPECT_TRUE(op.callAsync(config));
        const RecordedRequest sentAsync = server.LastRequest();
        EXPECT_EQ(sentAsync.Target, sent.Target);
        EXPECT_EQ(sentAsync.Body, sent.Body);
        // Compares the whole header set, so a header that only one of the two forms adds is found
        // without being listed here.
        EXPECT_EQ(sentAsync.Headers, sent.Headers);
    }
}

// Uses the table for its names: an error has to say which operation it came from, and the code
// behind each one states its name separately.
TEST_F(EndpointTableTest, ErrorStatusesNameTheOperation) {
    // The same script answers all rows. Its body has no "ENC:" prefix and must still come through
    // unchanged, so an error text does not depend on the decode hook.
    LoopbackServer server([](const RecordedRequest&) { return ScriptedResponse{503, {}, R"({"code":1})", "application/json"}; });
    const auto config = GameConfig(server.BaseUrl());
    for (const Operation& op : AllOperations()) {
        SCOPED_TRACE(op.name);
        try {
            // The return value is of no interest, because a normal return is already the failure;
            // the next line reports it, and as a non-fatal one, so the remaining rows still run.
            op.call(config);
            ADD_FAILURE() << "no error for 503";
        } catch (const ApiException& e) {
            EXPECT_EQ(e.ErrorCode(), 503);
            // For the first row this is: Error calling PostZellGo: {"code":1}. The name comes from
            // the table, which is why it has to match to the letter.
            EXPECT_EQ(std::string(e.what()), "Error calling " + op.name + R"(: {"code":1})");
            // The body is also available by itself, without the prefix that the message puts
            // before it.
            EXPECT_EQ(e.ErrorContent(), R"({"code":1})");
        }
    }
}

// Separates a parameter that was left out from one that was set to an empty, negative or special
// value.
TEST_F(EndpointTableTest, QueryParametersAreSentOnlyWhenSet) {
    // One server serves two operations with different models, so the script picks the answer by
    // path. Path excludes the query: "/metadata/?locale_id=2" still matches "/metadata/".
    LoopbackServer server([](const RecordedRequest& request) {
        const std::string json = request.Path == "/metadata/" ? Json::Write(Model::GetMetadata200Response{})
                                                              : Json::Write(Model::GetEchoGet200Response{});
        return ScriptedResponse{200, {}, "ENC:" + json};
    });
    const auto config = GameConfig(server.BaseUrl());
    // Both objects are declared before the table because its lambdas capture them by reference and
    // run in the loop at the end.
    Api::EchoApi echo(config);
    Api::MetadataApi metadata(config);
    struct Case {
        // Returns void, so the decoded answers are dropped; only the recorded target is of
        // interest.
        std::function<void()> call;
        std::string target;
    };
    // With nothing set, even the question mark is gone. An empty string counts as set and gives
    // "message=", whereas nullopt drops the parameter and lets status stand alone. In "a b&c=d"
    // the space becomes %20, & becomes %26 and = becomes %3D; unescaped, the tail would read as a
    // second parameter c. The value -1 is sent as it stands, so it is no marker for "unset".
    const std::vector<Case> cases = {
        {[&] { metadata.GetMetadata(); }, "/metadata/"},
        {[&] { metadata.GetMetadata(2); }, "/metadata/?locale_id=2"},
        {[&] { metadata.GetMetadata(-1); }, "/metadata/?locale_id=-1"},
        {[&] { echo.GetEchoGet(); }, "/echo/get"},
        {[&] { echo.GetEchoGet(std::nullopt, 503); }, "/echo/get?status=503"},
        {[&] { echo.GetEchoGet(""); }, "/echo/get?message="},
        {[&] { echo.GetEchoGet("a b&c=d", 200); }, "/echo/get?message=a%20b%26c%3Dd&status=200"},
    };
    for (const Case& c : cases) {
        c.call();
        // LastRequest is the one just made, since the call above returned only after its answer
        // had arrived.
        EXPECT_EQ(server.LastRequest().Target, c.target);
    }
}

TEST_F(EndpointTableTest, TheHomeStatusCarriesTheServerTimeHeader) {
    LoopbackServer server([](const RecordedRequest&) {
        // The header value differs from the 1700000000 that the configuration sends, so finding
        // 1700000123 proves that it was read from the response and not echoed from the request.
        return ScriptedResponse{200, {{"X-Zell-Timestamp", "1700000123"}}, "ENC:" + Json::Write(Model::GetHomeStatus200Response{})};
    });
    Api::HomeApi home(GameConfig(server.BaseUrl()));
    // The WithHttpInfo form is needed here, because it returns the headers along with the decoded
    // data.
    const auto response = home.GetHomeStatusWithHttpInfo();
    ASSERT_NE(response.Data(), nullptr);
    HeaderMultimap::ListPtr time;
    // Fatal on purpose: on a miss the list pointer is null, and the next line would dereference
    // it.
    ASSERT_TRUE(response.Headers()->TryGetValue("X-Zell-Timestamp", time));
    // A header name maps to a list of values; the server sent this one once, so the first entry is
    // the value.
    EXPECT_EQ(time->front(), "1700000123");
    // The script lists no such header, so this one comes from the response's separate content type
    // field, left at its default here.
    EXPECT_TRUE(response.Headers()->ContainsKey("Content-Type"));
}
