// Master records of the journeys: areas, destinations with the items that unlock their hints,
// and the kinds of ticket.
#pragma once

#include "game/api/model/records/Record.h"

namespace Wamelo::OpenApi::Model {

// One member per line keeps the tables readable.
// clang-format off
WAMELO_RECORD(ZellArea, "ZellArea",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (FoodId, "food_id", Int, Required),
    (EventId, "event_id", Int, Required));

// The feature item ids travel as decimal numbers; the game takes the integer part of each.
WAMELO_RECORD(ZellDestination, "ZellDestination",
    (Id, "id", Int, Required),
    (ZellAreaId, "zell_area_id", Int, Required),
    (DestinationNumber, "destination_number", String, Required),
    (Name, "name", String, Required),
    (NameKana, "name_kana", String, Required),
    (SpecialBack, "special_back", String, Required),
    (AccessoryId, "accessory_id", Int, Required),
    (SeasonId, "season_id", Int, Required),
    (BaggageItemIds, "baggage_item_ids", List<Int>, Required),
    (FeatureItemIds, "feature_item_ids", List<Decimal>, Required),
    (Latitude, "latitude", float, Required));

// A ticket may come without a description, which is then left out of written JSON.
WAMELO_RECORD(Ticket, "Ticket",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (Description, "description", String, Optional));
// clang-format on

}  // namespace Wamelo::OpenApi::Model
