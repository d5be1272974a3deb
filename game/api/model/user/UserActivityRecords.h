// Rows of the player's data about ads, presents, mission tasks, account links, achievements
// and events.
#pragma once

#include "game/api/model/records/Record.h"

namespace Wamelo::OpenApi::Model {

// One member per line keeps the tables readable.
// clang-format off
// The three times are held in 32 bits, as the server sends them.
WAMELO_RECORD(UserAd, "UserAd",
    (CommercialCount, "commercial_count", Int, Required),
    (AlbumCount, "album_count", Int, Required),
    (ItemCount, "item_count", Int, Required),
    (HintCount, "hint_count", Int, Required),
    (Channel1CommercialId, "channel1_commercial_id", Int, Required),
    (Channel2CommercialId, "channel2_commercial_id", Int, Required),
    (Channel1UnlockTime, "channel1_unlock_time", Int, Required),
    (Channel2UnlockTime, "channel2_unlock_time", Int, Required),
    (ChannelUpdateTime, "channel_update_time", Int, Required));

WAMELO_RECORD(UserGift, "UserGift",
    (Type, "type", Int, Required),
    (GiftId, "gift_id", Int, Required),
    (Name, "name", String, Required),
    (Description, "description", String, Required),
    (ItemType, "item_type", Int, Required),
    (ItemId, "item_id", Int, Required),
    (ItemQuantity, "item_quantity", Int, Required),
    (EndTime, "end_time", Long, Required));

// "accuired_count" is the server's own spelling.
WAMELO_RECORD(UserMissionAction, "UserMissionAction",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (RequiredCount, "required_count", Int, Required),
    (AccuiredCount, "accuired_count", Int, Required),
    (IsComplete, "is_complete", bool, Required),
    (ItemType, "item_type", Int, Required),
    (ItemId, "item_id", Int, Required),
    (ItemQuantity, "item_quantity", Int, Required));

WAMELO_RECORD(UserDataLink, "UserDataLink",
    (ServiceType, "service_type", Int, Required),
    (CreateTime, "create_time", Long, Required),
    (UpdateTime, "update_time", Long, Required));

WAMELO_RECORD(UserAchievement, "UserAchievement",
    (AchievementId, "achievement_id", Int, Required));

WAMELO_RECORD(UserEvent, "UserEvent",
    (EventId, "event_id", Int, Required));
// clang-format on

}  // namespace Wamelo::OpenApi::Model
