// The hub's journey, album, home, item, reward, mission, ad, gift, login-bonus and invitation
// operations.
#include <memory>
#include <optional>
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
using OpenApi::Client::ApiException;
using SessionDetail::Answered;

namespace {

constexpr std::int32_t kSuccess = 1;

template <class R, class... Args>
std::shared_ptr<const R> Request(Args&&... args) {
    return std::make_shared<const R>(std::forward<Args>(args)...);
}

}  // namespace

// Journeys.

host::Task<std::int32_t> APIServer::ZellGo(List<std::int32_t> baggageItems, List<std::int32_t> featureItems,
                                           bool useSkipTicket, std::int32_t zellTime, Token token) {
    Api::ZellApi api(GetConfiguration());
    auto request = Request<M::PostZellGoRequest>(std::move(baggageItems), std::move(featureItems),
                                                 useSkipTicket, zellTime);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostZellGoAsync(std::move(request), std::move(token));
        Answered(answer, "ZellGo");
        SetUserDataDiff(answer->UserDataDiff());
        co_return answer->ResultCode();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "ZellGo");
}

host::Task<std::int32_t> APIServer::ZellSkip(Token token) {
    Api::ZellApi api(GetConfiguration());
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostZellSkipAsync(std::move(token));
        Answered(answer, "ZellSkip");
        SetUserDataDiff(answer->UserDataDiff());
        co_return answer->ResultCode();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "ZellSkip");
}

host::Task<std::int32_t> APIServer::ZellResult(Token token) {
    Api::ZellApi api(GetConfiguration());
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostZellResultAsync(std::move(token));
        Answered(answer, "ZellResult");
        RewardItems = answer->Items();
        UserPhoto = answer->UserPhoto();
        Consumed = answer->Consumed();
        SetUserDataDiff(answer->UserDataDiff());
        co_return answer->ResultCode();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "ZellResult");
}

// Album and collection.

host::Task<std::int32_t> APIServer::AlbumExtendCapacity(bool useAdSkipTicket, Token token) {
    Api::AlbumApi api(GetConfiguration());
    auto request = Request<M::PostAlbumExtendCapacityRequest>(useAdSkipTicket);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostAlbumExtendCapacityAsync(std::move(request), std::move(token));
        Answered(answer, "AlbumExtendCapacity");
        SetUserDataDiff(answer->UserDataDiff());
        co_return answer->ResultCode();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "AlbumExtendCapacity");
}

host::Task<std::int32_t> APIServer::AlbumUnlockHint(std::int32_t zellDestinationId, std::int32_t type,
                                                    bool useSkipTicket, Token token) {
    Api::AlbumApi api(GetConfiguration());
    auto request = Request<M::PostAlbumUnlockHintRequest>(zellDestinationId, type, useSkipTicket);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostAlbumUnlockHintAsync(std::move(request), std::move(token));
        Answered(answer, "AlbumUnlockHint");
        SetUserDataDiff(answer->UserDataDiff());
        co_return answer->ResultCode();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "AlbumUnlockHint");
}

host::Task<std::int32_t> APIServer::AlbumSetFavorite(List<std::int32_t> photoIds, bool isFavorite,
                                                     Token token) {
    Api::AlbumApi api(GetConfiguration());
    auto request = Request<M::PostAlbumSetFavoriteRequest>(std::move(photoIds), isFavorite);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostAlbumSetFavoriteAsync(std::move(request), std::move(token));
        Answered(answer, "AlbumSetFavorite");
        SetUserDataDiff(answer->UserDataDiff());
        co_return answer->ResultCode();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "AlbumSetFavorite");
}

host::Task<std::int32_t> APIServer::AlbumSetPinned(std::int32_t photoId, bool isPinned, Token token) {
    Api::AlbumApi api(GetConfiguration());
    auto request = Request<M::PostAlbumSetFavoriteRequest1>(photoId, isPinned);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostAlbumSetFavorite_0Async(std::move(request), std::move(token));
        Answered(answer, "AlbumSetPinned");
        SetUserDataDiff(answer->UserDataDiff());
        co_return answer->ResultCode();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "AlbumSetPinned");
}

// Home.

host::Task<std::int32_t> APIServer::HomeAcceptCharacterReward(std::int32_t type, std::int32_t slot,
                                                              Token token) {
    Api::HomeApi api(GetConfiguration());
    // A slot of 0 is left out of the body.
    auto request = Request<M::PostHomeAcceptCharacterRewardRequest>(type, slot);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostHomeAcceptCharacterRewardAsync(std::move(request), std::move(token));
        Answered(answer, "HomeAcceptCharacterReward");
        const std::int32_t code = answer->ResultCode();
        if (code != kSuccess) co_return code;
        RewardItems = answer->Items();
        SetUserDataDiff(answer->UserDataDiff());
        co_return code;
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "HomeAcceptCharacterReward");
}

host::Task<std::int32_t> APIServer::HomePutFood(std::int32_t foodId, Token token) {
    Api::HomeApi api(GetConfiguration());
    auto request = Request<M::PostHomePutFoodRequest>(foodId);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostHomePutFoodAsync(std::move(request), std::move(token));
        Answered(answer, "HomePutFood");
        SetUserDataDiff(answer->UserDataDiff());
        co_return answer->ResultCode();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "HomePutFood");
}

host::Task<std::int32_t> APIServer::HomeSnsReward(std::int32_t itemId, Token token) {
    Api::HomeApi api(GetConfiguration());
    auto request = Request<M::PostAcceptSnsRewardRequest>(itemId);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostAcceptSnsRewardAsync(std::move(request), std::move(token));
        Answered(answer, "HomeSnsReward");
        SetUserDataDiff(answer->UserDataDiff());
        co_return answer->ResultCode();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "HomeSnsReward");
}

// Items, rewards, missions, ads, gifts and invitations.

host::Task<std::int32_t> APIServer::AccessorySell(std::int32_t accessory_id, std::int32_t quantity,
                                                  Token token) {
    Api::AccessoryApi api(GetConfiguration());
    auto request = Request<M::PostAccessorySellRequest>(accessory_id, quantity);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostAccessorySellAsync(std::move(request), std::move(token));
        Answered(answer, "AccessorySell");
        const std::int32_t code = answer->ResultCode();
        if (code != kSuccess) co_return code;
        RecyclePoint = answer->RecyclePoint();
        SetUserDataDiff(answer->UserDataDiff());
        co_return code;
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "AccessorySell");
}

host::Task<std::int32_t> APIServer::AccessoryReinforce(std::int32_t accessory_id, Token token) {
    Api::AccessoryApi api(GetConfiguration());
    auto request = Request<M::PostAccessoryReinforceRequest>(accessory_id);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostAccessoryReinforceAsync(std::move(request), std::move(token));
        Answered(answer, "AccessoryReinforce");
        const std::int32_t code = answer->ResultCode();
        if (code == kSuccess) SetUserDataDiff(answer->UserDataDiff());
        co_return code;
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "AccessoryReinforce");
}

host::Task<std::int32_t> APIServer::ItemExtendCapacity(bool useSkipTicket, Token token) {
    Api::ItemApi api(GetConfiguration());
    auto request = Request<M::PostItemExtendCapacityRequest>(useSkipTicket);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostItemExtendCapacityAsync(std::move(request), std::move(token));
        Answered(answer, "ItemExtendCapacity");
        const std::int32_t code = answer->ResultCode();
        if (code == kSuccess) SetUserDataDiff(answer->UserDataDiff());
        co_return code;
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "ItemExtendCapacity");
}

host::Task<std::int32_t> APIServer::CommercialWatch(std::int32_t commercialId, bool useSkipTicket,
                                                    Token token) {
    Api::CommercialApi api(GetConfiguration());
    auto request = Request<M::PostCommercialWatchRequest>(commercialId, useSkipTicket);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostCommercialWatchAsync(std::move(request), std::move(token));
        Answered(answer, "CommercialWatch");
        RewardItems = answer->Items();
        SetUserDataDiff(answer->UserDataDiff());
        co_return answer->ResultCode();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "CommercialWatch");
}

host::Task<std::int32_t> APIServer::LoginbonusReceive(bool adwatched, Token token) {
    Api::LoginBonusApi api(GetConfiguration());
    auto request = Request<M::PostLoginBonusReceiveRequest>(adwatched);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostLoginBonusReceiveAsync(std::move(request), std::move(token));
        Answered(answer, "LoginbonusReceive");
        SetUserDataDiff(answer->UserDataDiff());
        EnableAd = answer->EnableAd();
        LoginBonusItem = answer->LoginBonusItem();
        // Whatever the result, the bonus is not offered again in this session.
        EnableLoginBonus = false;
        co_return answer->ResultCode();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "LoginbonusReceive");
}

host::Task<std::int32_t> APIServer::GiftList(Token token) {
    Api::GiftApi api(GetConfiguration());
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.GetGiftListAsync(std::move(token));
        Answered(answer, "GiftList");
        SetGifts(answer->Gifts());
        co_return kSuccess;
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "GiftList");
}

host::Task<std::int32_t> APIServer::GiftAccept(std::int32_t type, std::int32_t gift_id, Token token) {
    Api::GiftApi api(GetConfiguration());
    auto request = Request<M::PostGiftsAcceptRequest>(type, gift_id);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostGiftsAcceptAsync(std::move(request), std::move(token));
        Answered(answer, "GiftAccept");
        const std::int32_t code = answer->ResultCode();
        if (code == kSuccess) {
            SetUserDataDiff(answer->UserDataDiff());
        } else {
            host::Log::Warning("GiftAccept: result=" + std::to_string(code) + "   [" + std::to_string(type) +
                               "," + std::to_string(gift_id) + "]");
        }
        co_return code;
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "GiftAccept");
}

host::Task<APIServer::List<M::Mission>> APIServer::MissionStatus(Token token) {
    Api::MissionApi api(GetConfiguration());
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.GetMissionStatusAsync(std::move(token));
        Answered(answer, "MissionStatus");
        SetMissions(answer->Missions());
        co_return Missions();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_await DoAPIException(std::move(failure), "MissionStatus");
    co_return nullptr;
}

host::Task<std::int32_t> APIServer::MissionReceive(std::int32_t id, Token token) {
    Api::MissionApi api(GetConfiguration());
    // An id of 0 (receive all) is left out of the body.
    auto request = Request<M::PostMissionReceiveRequest>(id);
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostMissionReceiveAsync(std::move(request), std::move(token));
        Answered(answer, "MissionReceive");
        const std::int32_t code = answer->ResultCode();
        if (code != kSuccess) co_return code;
        SetUserDataDiff(answer->UserDataDiff());
        FlashPaymentProductIds = answer->FlashPaymentProductIds();
        co_return code;
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "MissionReceive");
}

host::Task<std::int32_t> APIServer::InvitaionAccept(String invitationCode, Token token) {
    Api::InvitationApi api(GetConfiguration());
    auto request = Request<M::PostInvitationAcceptRequest>(std::move(invitationCode));
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostInvitationAcceptAsync(std::move(request), std::move(token));
        Answered(answer, "InvitaionAccept");
        co_return answer->ResultCode();
    } catch (const ApiException& e) {
        failure = e;
    }
    co_return co_await DoAPIException(std::move(failure), "InvitaionAccept");
}

}  // namespace Wamelo
