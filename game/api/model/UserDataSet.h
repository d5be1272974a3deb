// The player's whole state on the server, one list per table, and the change one operation made
// to it (rows created, updated and removed).
#pragma once

#include "game/api/model/records/Record.h"
#include "game/api/model/user/UserActivityRecords.h"
#include "game/api/model/user/UserRecords.h"

namespace Wamelo::OpenApi::Model {

// One member per line keeps the tables readable.
// clang-format off
// Every list is optional and may be null independently; the one constructor checks nothing and,
// called without arguments, makes the empty set. The destinations stand before the coins.
class UserDataSet {
    WAMELO_RECORD_BODY(UserDataSet, "UserDataSet", FullOnly,
        (User, "user", List<Model::User>, Optional),
        (UserAccessory, "user_accessory", List<Model::UserAccessory>, Optional),
        (UserFood, "user_food", List<Model::UserFood>, Optional),
        (UserFurniture, "user_furniture", List<Model::UserFurniture>, Optional),
        (UserItem, "user_item", List<Model::UserItem>, Optional),
        (UserBaggageItem, "user_baggage_item", List<Model::UserBaggageItem>, Optional),
        (UserFeatureItem, "user_feature_item", List<Model::UserFeatureItem>, Optional),
        (UserPhoto, "user_photo", List<Model::UserPhoto>, Optional),
        (UserTicket, "user_ticket", List<Model::UserTicket>, Optional),
        (UserZell, "user_zell", List<Model::UserZell>, Optional),
        (UserZellArea, "user_zell_area", List<Model::UserZellArea>, Optional),
        (UserZellDestination, "user_zell_destination", List<Model::UserZellDestination>, Optional),
        (UserZellCoin, "user_zell_coin", List<Model::UserZellCoin>, Optional),
        (UserAnimal, "user_animal", List<Model::UserAnimal>, Optional),
        (UserDataLink, "user_data_link", List<Model::UserDataLink>, Optional),
        (UserFoodAnimal, "user_food_animal", List<Model::UserFoodAnimal>, Optional),
        (UserAchievement, "user_achievement", List<Model::UserAchievement>, Optional),
        (UserEvent, "user_event", List<Model::UserEvent>, Optional))
};

WAMELO_RECORD(UserDataDiff, "UserDataDiff",
    (Created, "created", Ptr<Model::UserDataSet>, Required),
    (Updated, "updated", Ptr<Model::UserDataSet>, Required),
    (Removed, "removed", Ptr<Model::UserDataSet>, Required));
// clang-format on

}  // namespace Wamelo::OpenApi::Model
