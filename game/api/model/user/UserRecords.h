// Rows of the player's data: counters and capacities, possessions, animals at home, photos, and
// the journey with its progress by area and destination.
#pragma once

#include "game/api/model/records/Record.h"

namespace Wamelo::OpenApi::Model {

// One member per line keeps the tables readable.
// clang-format off
// The three coin counters are obsolete but still travel as required members.
WAMELO_RECORD(User, "User",
    (ZellCoin, "zell_coin", Int, Required),
    (PaidZellCoin, "paid_zell_coin", Int, Required),
    (FreeZellCoin, "free_zell_coin", Int, Required),
    (Miles, "miles", Int, Required),
    (RecyclePoint, "recycle_point", Int, Required),
    (AlbumCapacity, "album_capacity", Int, Required),
    (AlbumTotal, "album_total", Int, Required),
    (ItemCapacity, "item_capacity", Int, Required),
    (ItemTotal, "item_total", Int, Required),
    (IsJapanese, "is_japanese", bool, Required),
    (MissionUpdated, "mission_updated", bool, Required),
    (LocaleId, "locale_id", Int, Required));

WAMELO_RECORD(UserAccessory, "UserAccessory",
    (AccessoryId, "accessory_id", Int, Required),
    (Quantity, "quantity", Int, Required));

WAMELO_RECORD(UserBaggageItem, "UserBaggageItem",
    (ItemId, "item_id", Int, Required),
    (Quantity, "quantity", Int, Required));

WAMELO_RECORD(UserFeatureItem, "UserFeatureItem",
    (ItemId, "item_id", Int, Required),
    (Quantity, "quantity", Int, Required));

WAMELO_RECORD(UserFood, "UserFood",
    (FoodId, "food_id", Int, Required),
    (Quantity, "quantity", Int, Required));

WAMELO_RECORD(UserFurniture, "UserFurniture",
    (FurnitureId, "furniture_id", Int, Required),
    (Quantity, "quantity", Int, Required));

WAMELO_RECORD(UserItem, "UserItem",
    (ItemId, "item_id", Int, Required),
    (Quantity, "quantity", Int, Required));

WAMELO_RECORD(UserTicket, "UserTicket",
    (TicketId, "ticket_id", Int, Required),
    (Quantity, "quantity", Int, Required));

WAMELO_RECORD(UserAnimal, "UserAnimal",
    (Slot, "slot", Int, Required),
    (CharacterId, "character_id", Int, Required),
    (EnableReward, "enable_reward", bool, Required));

// Its update time is held in 32 bits, as the server sends it.
WAMELO_RECORD(UserFoodAnimal, "UserFoodAnimal",
    (CharacterId, "character_id", Int, Required),
    (FoodId, "food_id", Int, Required),
    (EnableReward, "enable_reward", bool, Required),
    (UpdateTime, "update_time", Int, Required));

WAMELO_RECORD(UserPhoto, "UserPhoto",
    (Id, "id", Int, Required),
    (ZellAreaId, "zell_area_id", Int, Required),
    (ZellDestinationId, "zell_destination_id", Int, Required),
    (CharacterId, "character_id", Int, Required),
    (CharacterXpos, "character_xpos", Int, Required),
    (Season, "season", Int, Required),
    (IsFavorite, "is_favorite", bool, Required));

class UserZell {
public:
    WAMELO_ENUM(StatusEnum, 0, 1, 2)
    WAMELO_RECORD_BODY(UserZell, "UserZell", Standard,
        (Status, "status", StatusEnum, Required),
        (ComebackTime, "comeback_time", Long, Required),
        (Season, "season", Int, Required),
        (DestinationCount, "destination_count", Int, Required),
        (ZellCount, "zell_count", Int, Required))
};

class UserZellArea {
    WAMELO_RECORD_BODY(UserZellArea, "UserZellArea", Standard,
        (ZellAreaId, "zell_area_id", Int, Required),
        (FoodCount, "food_count", Int, Required))

    // Set by the merge of server diffs; never on the wire, and outside equality, hash and text.
    bool IsFirstFood() const noexcept { return isFirstFood_; }
    void SetIsFirstFood(bool value) noexcept { isFirstFood_ = value; }

private:
    bool isFirstFood_ = false;
};

WAMELO_RECORD(UserZellCoin, "UserZellCoin",
    (TotalCoin, "total_coin", Int, Required),
    (PaidCoin, "paid_coin", Int, Required),
    (FreeCoin, "free_coin", Int, Required));

WAMELO_RECORD(UserZellDestinationHintsInner, "UserZellDestination_hints_inner",
    (Type, "type", Int, Required),
    (Unlocked, "unlocked", bool, Required));

class UserZellDestination {
    WAMELO_RECORD_BODY(UserZellDestination, "UserZellDestination", Standard,
        (ZellDestinationId, "zell_destination_id", Int, Required),
        (VisitCount, "visit_count", Int, Required),
        (SouvenirCount, "souvenir_count", Int, Required),
        (SeasonPhotoCount, "season_photo_count", Int, Required),
        (FramePhotoId, "frame_photo_id", Int, Required),
        (Hints, "hints", List<Model::UserZellDestinationHintsInner>, Required))

    // Set by the merge of server diffs; never on the wire, and outside equality, hash and text.
    bool IsFirstSouvenir() const noexcept { return isFirstSouvenir_; }
    void SetIsFirstSouvenir(bool value) noexcept { isFirstSouvenir_ = value; }

private:
    bool isFirstSouvenir_ = false;
};
// clang-format on

}  // namespace Wamelo::OpenApi::Model
