// The hub's journey, album, home, item, reward, mission, ad, gift, login-bonus and invitation
// operations.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "game/api/endpoints/AccessoryApi.h"
#include "game/api/endpoints/AlbumApi.h"
#include "game/api/endpoints/CommercialApi.h"
#include "game/api/endpoints/GiftApi.h"
#include "game/api/endpoints/HomeApi.h"
#include "game/api/endpoints/InvitationApi.h"
#include "game/api/endpoints/ItemApi.h"
#include "game/api/endpoints/LoginBonusApi.h"
#include "game/api/endpoints/MissionApi.h"
#include "game/api/endpoints/ZellApi.h"
#include "game/session/APIServer.h"
#include "game/session/APIServerAnswer.h"
#include "host/engine/Log.h"

namespace Wamelo {

namespace Api = OpenApi::Api;
namespace M = OpenApi::Model;
using SessionDetail::Exchange;
using SessionDetail::KeepDiff;

namespace {

// Turns each hub operation into one exchange with the server. A public method names the endpoint
// call, the request record and a reading, and Send starts the call and hands its task to Exchange.
// The reading copies fields of the answer into static state of APIServer and returns the value the
// caller awaits. Some readings store whatever the result code and others only on success, so after
// a refusal a shared field such as RewardItems may hold either the refused answer's value or an
// older one. A later operation overwrites what an earlier one stored there.
constexpr std::int32_t kSuccess = SessionDetail::kResultSuccess;

// One operation's exchange: a fresh API object of the hub's configuration sends `call` with
// the request record R made of `fields` (no record when R is void), and the answer is
// exchanged under the operation's name with its own reading.
template <class R, class ApiT, class Answer, class... Params, class Read, class... Fields>
auto Send(host::Task<Answer> (ApiT::*call)(Params...), const char* operation, Read read,
          APIServer::Token token, Fields... fields)
    -> host::Task<std::decay_t<std::invoke_result_t<const Read&, const Answer&>>> {
    // The API object is a local of this coroutine, so it lives in the frame until the exchange is
    // over. The parameters are taken by value for the same reason: the public methods return the
    // task without awaiting it, and references to their arguments would dangle.
    ApiT api(APIServer::GetConfiguration());
    // The test must be made at compile time: with R void the other branch would ask for a record
    // of type void, which does not compile.
    if constexpr (std::is_void_v<R>) {
        auto sent = (api.*call)(std::move(token));
        co_return co_await Exchange(std::move(sent), operation, read);
    } else {
        // Fields reach the constructor of R by position, so each caller must pass them in the
        // record's own order. Two neighbouring fields of the same type can be swapped without an
        // error from the compiler.
        auto request = std::make_shared<const R>(std::move(fields)...);
        auto sent = (api.*call)(std::move(request), std::move(token));
        // The awaited value is whatever the reading returns, which is how MissionStatus can give a
        // list while the other operations give a code.
        co_return co_await Exchange(std::move(sent), operation, read);
    }
}

// A reading that keeps nothing but the result code unless it is the success code; with it,
// `alsoKeep` keeps the operation's own fields of the answer and then the diff is kept.
template <class AlsoKeep>
constexpr auto KeepOnSuccess(AlsoKeep alsoKeep) {
    // Captures by copy, because the reading runs long after KeepOnSuccess has returned. The
    // answer's type is left open, so one reading serves any answer that has a result code and a
    // diff.
    return [alsoKeep](const auto& answer) {
        const std::int32_t code = answer->ResultCode();
        // A refusal leaves everything as it was: a RewardItems set by an earlier operation is
        // still there and must not be taken for this one's.
        if (code != kSuccess) return code;
        alsoKeep(answer);
        APIServer::SetUserDataDiff(answer->UserDataDiff());
        return code;
    };
}

// The diff is kept only with the success code.
constexpr auto KeepDiffOnSuccess = KeepOnSuccess([](const auto&) {});

}  // namespace

// Journeys.

host::Task<std::int32_t> APIServer::ZellGo(List<std::int32_t> baggageItems, List<std::int32_t> featureItems,
                                           bool useSkipTicket, std::int32_t zellTime, Token token) {
    // Only R is written out; the other template arguments are deduced. The token comes before the
    // fields here, though the endpoint call takes it last. This method is no coroutine itself, so
    // both lists are moved on into Send's frame.
    return Send<M::PostZellGoRequest>(&Api::ZellApi::PostZellGoAsync, "ZellGo", KeepDiff, std::move(token),
                                      std::move(baggageItems), std::move(featureItems), useSkipTicket,
                                      zellTime);
}

host::Task<std::int32_t> APIServer::ZellSkip(Token token) {
    // With void as the record type no body is built, and the endpoint call receives the token
    // alone.
    return Send<void>(&Api::ZellApi::PostZellSkipAsync, "ZellSkip", KeepDiff, std::move(token));
}

host::Task<std::int32_t> APIServer::ZellResult(Token token) {
    const auto keep = [](const auto& answer) {
        // The code is not tested first, so an answer with a failing code also replaces the items,
        // the photo and the consumed value. Callers must check the returned code before using
        // them.
        RewardItems = answer->Items();
        UserPhoto = answer->UserPhoto();
        Consumed = answer->Consumed();
        SetUserDataDiff(answer->UserDataDiff());
        return answer->ResultCode();
    };
    return Send<void>(&Api::ZellApi::PostZellResultAsync, "ZellResult", keep, std::move(token));
}

// Album and collection.

host::Task<std::int32_t> APIServer::AlbumExtendCapacity(bool useAdSkipTicket, Token token) {
    return Send<M::PostAlbumExtendCapacityRequest>(&Api::AlbumApi::PostAlbumExtendCapacityAsync,
                                                   "AlbumExtendCapacity", KeepDiff, std::move(token),
                                                   useAdSkipTicket);
}

host::Task<std::int32_t> APIServer::AlbumUnlockHint(std::int32_t zellDestinationId, std::int32_t type,
                                                    bool useSkipTicket, Token token) {
    // The destination id and the type are both 32-bit integers, so only their order here tells the
    // record which is which.
    return Send<M::PostAlbumUnlockHintRequest>(&Api::AlbumApi::PostAlbumUnlockHintAsync, "AlbumUnlockHint",
                                               KeepDiff, std::move(token), zellDestinationId, type,
                                               useSkipTicket);
}

host::Task<std::int32_t> APIServer::AlbumSetFavorite(List<std::int32_t> photoIds, bool isFavorite,
                                                     Token token) {
    return Send<M::PostAlbumSetFavoriteRequest>(&Api::AlbumApi::PostAlbumSetFavoriteAsync, "AlbumSetFavorite",
                                                KeepDiff, std::move(token), std::move(photoIds), isFavorite);
}

host::Task<std::int32_t> APIServer::AlbumSetPinned(std::int32_t photoId, bool isPinned, Token token) {
    // Pinning has a record and an endpoint call of its own, whose names differ from the favourite
    // ones only by a suffix. It takes one photo id where AlbumSetFavorite takes a list.
    return Send<M::PostAlbumSetFavoriteRequest1>(&Api::AlbumApi::PostAlbumSetFavorite_0Async,
                                                 "AlbumSetPinned", KeepDiff, std::move(token), photoId,
                                                 isPinned);
}

// Home.

host::Task<std::int32_t> APIServer::HomeAcceptCharacterReward(std::int32_t type, std::int32_t slot,
                                                              Token token) {
    // RewardItems changes only with the success code, unlike in ZellResult and CommercialWatch,
    // which replace it on any code.
    const auto keep = KeepOnSuccess([](const auto& answer) { RewardItems = answer->Items(); });
    // A slot of 0 is left out of the body.
    return Send<M::PostHomeAcceptCharacterRewardRequest>(&Api::HomeApi::PostHomeAcceptCharacterRewardAsync,
                                                         "HomeAcceptCharacterReward", keep, std::move(token),
                                                         type, slot);
}

host::Task<std::int32_t> APIServer::HomePutFood(std::int32_t foodId, Token token) {
    return Send<M::PostHomePutFoodRequest>(&Api::HomeApi::PostHomePutFoodAsync, "HomePutFood", KeepDiff,
                                           std::move(token), foodId);
}

host::Task<std::int32_t> APIServer::HomeSnsReward(std::int32_t itemId, Token token) {
    // The exchange runs under the hub's name for the operation, while the record and the endpoint
    // call are named AcceptSnsReward; a search for one name misses the other.
    return Send<M::PostAcceptSnsRewardRequest>(&Api::HomeApi::PostAcceptSnsRewardAsync, "HomeSnsReward",
                                               KeepDiff, std::move(token), itemId);
}

// Items, rewards, missions, ads, gifts and invitations.

host::Task<std::int32_t> APIServer::AccessorySell(std::int32_t accessory_id, std::int32_t quantity,
                                                  Token token) {
    // RecyclePoint takes the value the server reports instead of being computed here from the
    // quantity sold, and a refused sale leaves it unchanged.
    const auto keep = KeepOnSuccess([](const auto& answer) { RecyclePoint = answer->RecyclePoint(); });
    return Send<M::PostAccessorySellRequest>(&Api::AccessoryApi::PostAccessorySellAsync, "AccessorySell",
                                             keep, std::move(token), accessory_id, quantity);
}

host::Task<std::int32_t> APIServer::AccessoryReinforce(std::int32_t accessory_id, Token token) {
    // A refused reinforcement leaves the kept user data alone, so the returned code is the only
    // sign of it.
    return Send<M::PostAccessoryReinforceRequest>(&Api::AccessoryApi::PostAccessoryReinforceAsync,
                                                  "AccessoryReinforce", KeepDiffOnSuccess, std::move(token),
                                                  accessory_id);
}

host::Task<std::int32_t> APIServer::ItemExtendCapacity(bool useSkipTicket, Token token) {
    // Uses the reading that tests the code, where AlbumExtendCapacity passes KeepDiff; keep the
    // difference in mind when changing both.
    return Send<M::PostItemExtendCapacityRequest>(&Api::ItemApi::PostItemExtendCapacityAsync,
                                                  "ItemExtendCapacity", KeepDiffOnSuccess, std::move(token),
                                                  useSkipTicket);
}

host::Task<std::int32_t> APIServer::CommercialWatch(std::int32_t commercialId, bool useSkipTicket,
                                                    Token token) {
    const auto keep = [](const auto& answer) {
        // Stored before the code is looked at, so after a refused watch the list is that of the
        // refused answer and no longer the previous reward.
        RewardItems = answer->Items();
        SetUserDataDiff(answer->UserDataDiff());
        return answer->ResultCode();
    };
    return Send<M::PostCommercialWatchRequest>(&Api::CommercialApi::PostCommercialWatchAsync,
                                               "CommercialWatch", keep, std::move(token), commercialId,
                                               useSkipTicket);
}

host::Task<std::int32_t> APIServer::LoginbonusReceive(bool adwatched, Token token) {
    const auto keep = [](const auto& answer) {
        // The diff, the ad flag and the bonus item are all taken over on any code, so the returned
        // code alone tells whether the bonus was granted.
        SetUserDataDiff(answer->UserDataDiff());
        EnableAd = answer->EnableAd();
        LoginBonusItem = answer->LoginBonusItem();
        // Whatever the result, the bonus is not offered again in this session.
        EnableLoginBonus = false;
        return answer->ResultCode();
    };
    return Send<M::PostLoginBonusReceiveRequest>(&Api::LoginBonusApi::PostLoginBonusReceiveAsync,
                                                 "LoginbonusReceive", keep, std::move(token), adwatched);
}

host::Task<std::int32_t> APIServer::GiftList(Token token) {
    const auto keep = [](const auto& answer) {
        SetGifts(answer->Gifts());
        // This reading takes no result code from the answer: getting as far as reading it counts
        // as success, and the fixed value lets callers test this operation like the others.
        return kSuccess;
    };
    return Send<void>(&Api::GiftApi::GetGiftListAsync, "GiftList", keep, std::move(token));
}

host::Task<std::int32_t> APIServer::GiftAccept(std::int32_t type, std::int32_t gift_id, Token token) {
    // Type and gift id are captured by value for the warning below, since the reading runs after
    // this method has returned.
    const auto keep = [type, gift_id](const auto& answer) {
        const std::int32_t code = answer->ResultCode();
        // Only the diff is applied. The list stored by GiftList is not edited here, so a caller
        // that shows it should ask for it again.
        if (code == kSuccess) {
            SetUserDataDiff(answer->UserDataDiff());
        } else {
            // With code 7, type 2 and gift id 40 the line reads "GiftAccept: result=7   [2,40]".
            host::Log::Warning("GiftAccept: result=" + std::to_string(code) + "   [" + std::to_string(type) +
                               "," + std::to_string(gift_id) + "]");
        }
        return code;
    };
    return Send<M::PostGiftsAcceptRequest>(&Api::GiftApi::PostGiftsAcceptAsync, "GiftAccept", keep,
                                           std::move(token), type, gift_id);
}

host::Task<APIServer::List<M::Mission>> APIServer::MissionStatus(Token token) {
    const auto keep = [](const auto& answer) {
        SetMissions(answer->Missions());
        // Read back from the hub after the store, so the caller gets the list as the hub now holds
        // it. No result code is passed on, so a caller cannot test one here.
        return Missions();
    };
    return Send<void>(&Api::MissionApi::GetMissionStatusAsync, "MissionStatus", keep, std::move(token));
}

// Receives one mission's reward, or all of them with an id of 0. The payment product ids are
// replaced only on success, together with the diff; the kept mission list is not touched, so
// MissionStatus has to run again to refresh it.
host::Task<std::int32_t> APIServer::MissionReceive(std::int32_t id, Token token) {
    const auto keep =
        KeepOnSuccess([](const auto& answer) { FlashPaymentProductIds = answer->FlashPaymentProductIds(); });
    // An id of 0 (receive all) is left out of the body.
    return Send<M::PostMissionReceiveRequest>(&Api::MissionApi::PostMissionReceiveAsync, "MissionReceive",
                                              keep, std::move(token), id);
}

host::Task<std::int32_t> APIServer::InvitaionAccept(String invitationCode, Token token) {
    // Only the code is read: nothing of this answer is stored in the hub, not even a diff.
    const auto keep = [](const auto& answer) { return answer->ResultCode(); };
    return Send<M::PostInvitationAcceptRequest>(&Api::InvitationApi::PostInvitationAcceptAsync,
                                                "InvitaionAccept", keep, std::move(token),
                                                std::move(invitationCode));
}

}  // namespace Wamelo
