// Request and response bodies of the home, gift, login-bonus and mission operations, with their
// parts (the login bonus of the day, a mission, the unused gift entry).
#pragma once

#include "game/api/model/UserDataSet.h"
#include "game/api/model/bodies/ZellBodies.h"
#include "game/api/model/records/Record.h"
#include "game/api/model/user/UserActivityRecords.h"
#include "game/api/model/user/UserRecords.h"

namespace Wamelo::OpenApi::Model {

// One member per line reads as the wire table it is.
// clang-format off

// Home.

// Every member travels always. The two reward flags are no longer used by the client but the
// server still sends them, and a status without them is refused.
WAMELO_RECORD(GetHomeStatus200Response, "get_home_status_200_response",
              (EnableAnimalReward, "enable_animal_reward", bool, Required),
              (EnableFoodReward, "enable_food_reward", bool, Required),
              (EnableLoginBonus, "enable_login_bonus", bool, Required),
              (UserZell, "user_zell", Ptr<Model::UserZell>, Required),
              (HasFlashSale, "has_flash_sale", bool, Required),
              (FlashSaleEndTime, "flash_sale_end_time", Int, Required),  // Unix seconds in 32 bits
              (UserAnimal, "user_animal", List<Model::UserAnimal>, Required),
              (UserFoodAnimal, "user_food_animal", Ptr<Model::UserFoodAnimal>, Required),
              (UserAd, "user_ad", Ptr<Model::UserAd>, Required),
              (EnableSnsHome, "enable_sns_home", bool, Required),
              (EnableSnsZell, "enable_sns_zell", bool, Required),
              (ForceNews, "force_news", Int, Required));

// Type 1: an animal's reward (its slot), 2: the gourmet visitor's bonus, sent with slot 0 and so
// without "slot".
WAMELO_RECORD(PostHomeAcceptCharacterRewardRequest, "post_home_accept_character_reward_request",
              (Type, "type", Int, Required),
              (Slot, "slot", Int, Optional));

WAMELO_RECORD(PostAcceptSnsRewardRequest, "post_accept_sns_reward_request",
              (Type, "type", Int, Required));

// The answer of both the character reward and the share reward.
WAMELO_RECORD(PostHomeAcceptCharacterReward200Response, "post_home_accept_character_reward_200_response",
              (ResultCode, "result_code", Int, Required),
              (Items, "items", List<Model::RewardItem>, Optional),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

WAMELO_RECORD(PostHomePutFoodRequest, "post_home_put_food_request",
              (FoodId, "food_id", Int, Required));

WAMELO_RECORD(PostHomePutFood200Response, "post_home_put_food_200_response",
              (ResultCode, "result_code", Int, Required),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

// Gifts.

WAMELO_RECORD(GetGiftList200Response, "get_gift_list_200_response",
              (Gifts, "gifts", List<Model::UserGift>, Required));

WAMELO_RECORD(PostGiftsAcceptRequest, "post_gifts_accept_request",
              (Type, "type", Int, Required),
              (GiftId, "gift_id", Int, Required));

WAMELO_RECORD(PostGiftsAccept200Response, "post_gifts_accept_200_response",
              (ResultCode, "result_code", Int, Required),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

// A gift entry of the wire model that no operation carries (the present box lists UserGift rows).
WAMELO_RECORD(Gift, "Gift",
              (Id, "id", Int, Required),
              (Name, "name", String, Required),
              (Description, "description", String, Required),
              (ItemType, "item_type", Int, Required),
              (ItemId, "item_id", Int, Required),
              (ItemQuantity, "item_quantity", Int, Required),
              (StartTime, "start_time", Long, Required),
              (EndTime, "end_time", Long, Required));

// Login bonus.

WAMELO_RECORD(PostLoginBonusReceiveRequest, "post_login_bonus_receive_request",
              (AdWatched, "ad_watched", bool, Required));

WAMELO_RECORD(LoginBonusItem, "LoginBonusItem",
              (Id, "id", Int, Required),
              (ItemType, "item_type", Int, Required),
              (ItemId, "item_id", Int, Required),
              (ItemQuantity, "item_quantity", Int, Required),
              (Rank, "rank", Int, Required),
              (RankText, "rank_text", String, Required));

// "enable_ad" is optional, yet written also when false.
WAMELO_RECORD(PostLoginBonusReceive200Response, "post_login_bonus_receive_200_response",
              (ResultCode, "result_code", Int, Required),
              (EnableAd, "enable_ad", bool, AlwaysWritten),
              (LoginBonusItem, "login_bonus_item", Ptr<Model::LoginBonusItem>, Optional),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

// Missions.

WAMELO_RECORD(Mission, "Mission",
              (Id, "id", Int, Required),
              (Name, "name", String, Required),
              (Type, "type", Int, Required),
              (StartTime, "start_time", Long, Required),
              (EndTime, "end_time", Long, Required),
              (Entries, "entries", List<Model::UserMissionAction>, Required));

WAMELO_RECORD(GetMissionStatus200Response, "get_mission_status_200_response",
              (Missions, "missions", List<Model::Mission>, Required));

// Id 0 (the default, left out of the body) takes every reward at once.
class PostMissionReceiveRequest {
    WAMELO_RECORD_BODY(PostMissionReceiveRequest, "post_mission_receive_request", FullOnly,
                       (Id, "id", Int, Optional))
};

WAMELO_RECORD(PostMissionReceive200Response, "post_mission_receive_200_response",
              (ResultCode, "result_code", Int, Required),
              (FlashPaymentProductIds, "flash_payment_product_ids", List<Int>, Optional),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

// clang-format on

}  // namespace Wamelo::OpenApi::Model
