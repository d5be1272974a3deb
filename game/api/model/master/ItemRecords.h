// Master records of the things the player owns and places: accessories and their placement sizes,
// baggage and feature items, foods, plain items, and furniture with its categories, placement
// points and replacements.
#pragma once

#include "game/api/model/records/Record.h"

namespace Wamelo::OpenApi::Model {

// One member per line keeps the tables readable.
// clang-format off
WAMELO_RECORD(Accessory, "Accessory",
    (Id, "id", Int, Required),
    (Type, "type", Int, Required),
    (Name, "name", String, Required),
    (Description, "description", String, Required),
    (ReinforcementId, "reinforcement_id", Int, Required),
    (ReinforcementQuantity, "reinforcement_quantity", Int, Required),
    (SellPrice, "sell_price", Int, Required),
    (DisplayOrder, "display_order", Int, Required));

WAMELO_RECORD(AccessoryConfig, "AccessoryConfig",
    (Id, "id", Int, Required),
    (GridType, "grid_type", Int, Required),
    (Sizex, "sizex", Int, Required),
    (Sizey, "sizey", Int, Required),
    (Sizez, "sizez", Int, Required));

WAMELO_RECORD(BaggageItem, "BaggageItem",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (Description, "description", String, Required),
    (EventId, "event_id", Int, Required));

WAMELO_RECORD(FeatureItem, "FeatureItem",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (Description, "description", String, Required),
    (EventId, "event_id", Int, Required));

WAMELO_RECORD(Food, "Food",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (Description, "description", String, Required));

WAMELO_RECORD(Item, "Item",
    (Id, "id", Int, Required),
    (Name, "name", String, Required));

WAMELO_RECORD(Furniture, "Furniture",
    (Id, "id", Int, Required),
    (CategoryId, "category_id", Int, Required),
    (Name, "name", String, Required),
    (Description, "description", String, Required));

WAMELO_RECORD(FurnitureCategory, "FurnitureCategory",
    (Id, "id", Int, Required),
    (Name, "name", String, Required));

// One placement point of a piece of furniture; a piece may have several, in document order.
WAMELO_RECORD(FurnitureConfig, "FurnitureConfig",
    (Id, "id", Int, Required),
    (FurnitureId, "furniture_id", Int, Required),
    (Posx, "posx", float, Required),
    (Posy, "posy", float, Required),
    (Posz, "posz", float, Required),
    (Height, "height", Int, Required));

WAMELO_RECORD(FurnitureReplace, "FurnitureReplace",
    (Id, "id", Int, Required),
    (SrcId, "src_id", Int, Required),
    (DstId, "dst_id", Int, Required));
// clang-format on

}  // namespace Wamelo::OpenApi::Model
