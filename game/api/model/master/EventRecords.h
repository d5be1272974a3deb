// Master records of achievements, commercials (rewarded ads and what they give), dated home
// pop-ups, events and the interface's message texts.
#pragma once

#include "game/api/model/records/Record.h"

namespace Wamelo::OpenApi::Model {

// One member per line keeps the tables readable.
// clang-format off
WAMELO_RECORD(Achievement, "Achievement",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (Type, "type", Int, Required),
    (RequiredValue, "required_value", Int, Required),
    (AchievementCodeIos, "achievement_code_ios", String, Required),
    (AchievementCodeAndroid, "achievement_code_android", String, Required));

WAMELO_RECORD(Commercial, "Commercial",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (ItemType, "item_type", Int, Required),
    (ItemId, "item_id", Int, Required),
    (ItemQuantityMin, "item_quantity_min", Int, Required),
    (ItemQuantityMax, "item_quantity_max", Int, Required));

WAMELO_RECORD(HomePopup, "HomePopup",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (AssetName, "asset_name", String, Required),
    (StartTime, "start_time", Long, Required),
    (EndTime, "end_time", Long, Required));

WAMELO_RECORD(Event, "Event",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (StartTime, "start_time", Long, Required),
    (EndTime, "end_time", Long, Required));

// The text member carries the prefix Var, since a member may not share its class's name.
WAMELO_RECORD(Message, "Message",
    (Id, "id", Int, Required),
    (VarMessage, "message", String, Required));
// clang-format on

}  // namespace Wamelo::OpenApi::Model
