// The hub's journey, album, home, item, reward, mission, ad, gift, login-bonus and invitation
// operations.
#include <memory>
#include <string>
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

constexpr std::int32_t kSuccess = 1;

template <class R, class... Args>
std::shared_ptr<const R> Request(Args&&... args) {
    return std::make_shared<const R>(std::forward<Args>(args)...);
}

// A reading that keeps nothing but the result code unless it is the success code; with it,
// `alsoKeep` keeps the operation's own fields of the answer and then the diff is kept.
template <class AlsoKeep>
constexpr auto KeepOnSuccess(AlsoKeep alsoKeep) {
    return [alsoKeep](const auto& answer) {
        const std::int32_t code = answer->ResultCode();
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
    Api::ZellApi api(GetConfiguration());
    auto request = Request<M::PostZellGoRequest>(std::move(baggageItems), std::move(featureItems),
                                                 useSkipTicket, zellTime);
    auto sent = api.PostZellGoAsync(std::move(request), std::move(token));
    co_return co_await Exchange(std::move(sent), "ZellGo", KeepDiff);
}

host::Task<std::int32_t> APIServer::ZellSkip(Token token) {
    Api::ZellApi api(GetConfiguration());
    auto sent = api.PostZellSkipAsync(std::move(token));
    co_return co_await Exchange(std::move(sent), "ZellSkip", KeepDiff);
}

host::Task<std::int32_t> APIServer::ZellResult(Token token) {
    Api::ZellApi api(GetConfiguration());
    auto sent = api.PostZellResultAsync(std::move(token));
    const auto keep = [](const auto& answer) {
        RewardItems = answer->Items();
        UserPhoto = answer->UserPhoto();
        Consumed = answer->Consumed();
        SetUserDataDiff(answer->UserDataDiff());
        return answer->ResultCode();
    };
    co_return co_await Exchange(std::move(sent), "ZellResult", keep);
}

// Album and collection.

host::Task<std::int32_t> APIServer::AlbumExtendCapacity(bool useAdSkipTicket, Token token) {
    Api::AlbumApi api(GetConfiguration());
    auto request = Request<M::PostAlbumExtendCapacityRequest>(useAdSkipTicket);
    auto sent = api.PostAlbumExtendCapacityAsync(std::move(request), std::move(token));
    co_return co_await Exchange(std::move(sent), "AlbumExtendCapacity", KeepDiff);
}

host::Task<std::int32_t> APIServer::AlbumUnlockHint(std::int32_t zellDestinationId, std::int32_t type,
                                                    bool useSkipTicket, Token token) {
    Api::AlbumApi api(GetConfiguration());
    auto request = Request<M::PostAlbumUnlockHintRequest>(zellDestinationId, type, useSkipTicket);
    auto sent = api.PostAlbumUnlockHintAsync(std::move(request), std::move(token));
    co_return co_await Exchange(std::move(sent), "AlbumUnlockHint", KeepDiff);
}

host::Task<std::int32_t> APIServer::AlbumSetFavorite(List<std::int32_t> photoIds, bool isFavorite,
                                                     Token token) {
    Api::AlbumApi api(GetConfiguration());
    auto request = Request<M::PostAlbumSetFavoriteRequest>(std::move(photoIds), isFavorite);
    auto sent = api.PostAlbumSetFavoriteAsync(std::move(request), std::move(token));
    co_return co_await Exchange(std::move(sent), "AlbumSetFavorite", KeepDiff);
}

host::Task<std::int32_t> APIServer::AlbumSetPinned(std::int32_t photoId, bool isPinned, Token token) {
    Api::AlbumApi api(GetConfiguration());
    auto request = Request<M::PostAlbumSetFavoriteRequest1>(photoId, isPinned);
    auto sent = api.PostAlbumSetFavorite_0Async(std::move(request), std::move(token));
    co_return co_await Exchange(std::move(sent), "AlbumSetPinned", KeepDiff);
}

// Home.

host::Task<std::int32_t> APIServer::HomeAcceptCharacterReward(std::int32_t type, std::int32_t slot,
                                                              Token token) {
    Api::HomeApi api(GetConfiguration());
    // A slot of 0 is left out of the body.
    auto request = Request<M::PostHomeAcceptCharacterRewardRequest>(type, slot);
    auto sent = api.PostHomeAcceptCharacterRewardAsync(std::move(request), std::move(token));
    const auto keep = KeepOnSuccess([](const auto& answer) { RewardItems = answer->Items(); });
    co_return co_await Exchange(std::move(sent), "HomeAcceptCharacterReward", keep);
}

host::Task<std::int32_t> APIServer::HomePutFood(std::int32_t foodId, Token token) {
    Api::HomeApi api(GetConfiguration());
    auto request = Request<M::PostHomePutFoodRequest>(foodId);
    auto sent = api.PostHomePutFoodAsync(std::move(request), std::move(token));
    co_return co_await Exchange(std::move(sent), "HomePutFood", KeepDiff);
}

host::Task<std::int32_t> APIServer::HomeSnsReward(std::int32_t itemId, Token token) {
    Api::HomeApi api(GetConfiguration());
    auto request = Request<M::PostAcceptSnsRewardRequest>(itemId);
    auto sent = api.PostAcceptSnsRewardAsync(std::move(request), std::move(token));
    co_return co_await Exchange(std::move(sent), "HomeSnsReward", KeepDiff);
}

// Items, rewards, missions, ads, gifts and invitations.

host::Task<std::int32_t> APIServer::AccessorySell(std::int32_t accessory_id, std::int32_t quantity,
                                                  Token token) {
    Api::AccessoryApi api(GetConfiguration());
    auto request = Request<M::PostAccessorySellRequest>(accessory_id, quantity);
    auto sent = api.PostAccessorySellAsync(std::move(request), std::move(token));
    const auto keep = KeepOnSuccess([](const auto& answer) { RecyclePoint = answer->RecyclePoint(); });
    co_return co_await Exchange(std::move(sent), "AccessorySell", keep);
}

host::Task<std::int32_t> APIServer::AccessoryReinforce(std::int32_t accessory_id, Token token) {
    Api::AccessoryApi api(GetConfiguration());
    auto request = Request<M::PostAccessoryReinforceRequest>(accessory_id);
    auto sent = api.PostAccessoryReinforceAsync(std::move(request), std::move(token));
    co_return co_await Exchange(std::move(sent), "AccessoryReinforce", KeepDiffOnSuccess);
}

host::Task<std::int32_t> APIServer::ItemExtendCapacity(bool useSkipTicket, Token token) {
    Api::ItemApi api(GetConfiguration());
    auto request = Request<M::PostItemExtendCapacityRequest>(useSkipTicket);
    auto sent = api.PostItemExtendCapacityAsync(std::move(request), std::move(token));
    co_return co_await Exchange(std::move(sent), "ItemExtendCapacity", KeepDiffOnSuccess);
}

host::Task<std::int32_t> APIServer::CommercialWatch(std::int32_t commercialId, bool useSkipTicket,
                                                    Token token) {
    Api::CommercialApi api(GetConfiguration());
    auto request = Request<M::PostCommercialWatchRequest>(commercialId, useSkipTicket);
    auto sent = api.PostCommercialWatchAsync(std::move(request), std::move(token));
    const auto keep = [](const auto& answer) {
        RewardItems = answer->Items();
        SetUserDataDiff(answer->UserDataDiff());
        return answer->ResultCode();
    };
    co_return co_await Exchange(std::move(sent), "CommercialWatch", keep);
}

host::Task<std::int32_t> APIServer::LoginbonusReceive(bool adwatched, Token token) {
    Api::LoginBonusApi api(GetConfiguration());
    auto request = Request<M::PostLoginBonusReceiveRequest>(adwatched);
    auto sent = api.PostLoginBonusReceiveAsync(std::move(request), std::move(token));
    const auto keep = [](const auto& answer) {
        SetUserDataDiff(answer->UserDataDiff());
        EnableAd = answer->EnableAd();
        LoginBonusItem = answer->LoginBonusItem();
        // Whatever the result, the bonus is not offered again in this session.
        EnableLoginBonus = false;
        return answer->ResultCode();
    };
    co_return co_await Exchange(std::move(sent), "LoginbonusReceive", keep);
}

host::Task<std::int32_t> APIServer::GiftList(Token token) {
    Api::GiftApi api(GetConfiguration());
    auto sent = api.GetGiftListAsync(std::move(token));
    const auto keep = [](const auto& answer) {
        SetGifts(answer->Gifts());
        return kSuccess;
    };
    co_return co_await Exchange(std::move(sent), "GiftList", keep);
}

host::Task<std::int32_t> APIServer::GiftAccept(std::int32_t type, std::int32_t gift_id, Token token) {
    Api::GiftApi api(GetConfiguration());
    auto request = Request<M::PostGiftsAcceptRequest>(type, gift_id);
    auto sent = api.PostGiftsAcceptAsync(std::move(request), std::move(token));
    const auto keep = [type, gift_id](const auto& answer) {
        const std::int32_t code = answer->ResultCode();
        if (code == kSuccess) {
            SetUserDataDiff(answer->UserDataDiff());
        } else {
            host::Log::Warning("GiftAccept: result=" + std::to_string(code) + "   [" + std::to_string(type) +
                               "," + std::to_string(gift_id) + "]");
        }
        return code;
    };
    co_return co_await Exchange(std::move(sent), "GiftAccept", keep);
}

host::Task<APIServer::List<M::Mission>> APIServer::MissionStatus(Token token) {
    Api::MissionApi api(GetConfiguration());
    auto sent = api.GetMissionStatusAsync(std::move(token));
    const auto keep = [](const auto& answer) {
        SetMissions(answer->Missions());
        return Missions();
    };
    co_return co_await Exchange(std::move(sent), "MissionStatus", keep);
}

host::Task<std::int32_t> APIServer::MissionReceive(std::int32_t id, Token token) {
    Api::MissionApi api(GetConfiguration());
    // An id of 0 (receive all) is left out of the body.
    auto request = Request<M::PostMissionReceiveRequest>(id);
    auto sent = api.PostMissionReceiveAsync(std::move(request), std::move(token));
    const auto keep =
        KeepOnSuccess([](const auto& answer) { FlashPaymentProductIds = answer->FlashPaymentProductIds(); });
    co_return co_await Exchange(std::move(sent), "MissionReceive", keep);
}

host::Task<std::int32_t> APIServer::InvitaionAccept(String invitationCode, Token token) {
    Api::InvitationApi api(GetConfiguration());
    auto request = Request<M::PostInvitationAcceptRequest>(std::move(invitationCode));
    auto sent = api.PostInvitationAcceptAsync(std::move(request), std::move(token));
    const auto keep = [](const auto& answer) { return answer->ResultCode(); };
    co_return co_await Exchange(std::move(sent), "InvitaionAccept", keep);
}

}  // namespace Wamelo
