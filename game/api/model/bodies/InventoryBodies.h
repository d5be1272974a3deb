// Request and response bodies of the accessory, item-capacity, advertisement-reward and
// achievement operations.
#pragma once

#include "game/api/model/UserDataSet.h"
#include "game/api/model/bodies/ZellBodies.h"
#include "game/api/model/records/Record.h"

namespace Wamelo::OpenApi::Model {

// One member per line reads as the wire table it is.
// clang-format off

// The remake of an accessory.
WAMELO_RECORD(PostAccessoryReinforceRequest, "post_accessory_reinforce_request",
              (AccessoryId, "accessory_id", Int, Required));

WAMELO_RECORD(PostAccessoryReinforce200Response, "post_accessory_reinforce_200_response",
              (ResultCode, "result_code", Int, Required),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

WAMELO_RECORD(PostAccessorySellRequest, "post_accessory_sell_request",
              (AccessoryId, "accessory_id", Int, Required),
              (Quantity, "quantity", Int, Required));

// "recycle_point" is left out while 0 and reads as 0 when absent.
WAMELO_RECORD(PostAccessorySell200Response, "post_accessory_sell_200_response",
              (ResultCode, "result_code", Int, Required),
              (RecyclePoint, "recycle_point", Int, Optional),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

WAMELO_RECORD(PostItemExtendCapacityRequest, "post_item_extend_capacity_request",
              (UseSkipTicket, "use_skip_ticket", bool, Required));

WAMELO_RECORD(PostItemExtendCapacity200Response, "post_item_extend_capacity_200_response",
              (ResultCode, "result_code", Int, Required),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

WAMELO_RECORD(PostCommercialWatchRequest, "post_commercial_watch_request",
              (Channel, "channel", Int, Required),
              (UseSkipTicket, "use_skip_ticket", bool, Required));

WAMELO_RECORD(PostCommercialWatch200Response, "post_commercial_watch_200_response",
              (ResultCode, "result_code", Int, Required),
              (Items, "items", List<Model::RewardItem>, Optional),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

// The unlock answers no record of its own.
WAMELO_RECORD(PostAchievementUnlockRequest, "post_achievement_unlock_request",
              (AchievementIds, "achievement_ids", List<Int>, Required));

// clang-format on

}  // namespace Wamelo::OpenApi::Model
