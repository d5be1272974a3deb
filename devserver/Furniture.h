// The room's side of the local game server: the furniture and accessories a new account
// starts with and a control that grants more. The room's layout itself stays on the device.
#pragma once

#include "game/api/model/Model.h"

namespace devserver {

// Ids of the sample furniture: the default room is 10000 to 10019, one piece per slot.
inline constexpr int kFirstDefaultFurniture = 10000;
inline constexpr int kDefaultFurnitureCount = 20;
// The second Wall1 piece a new account owns.
inline constexpr int kSecondWall1 = 10020;

// A new account owns the default room, a second Wall1 piece and two accessories.
void AddStartingRoom(Wamelo::OpenApi::Model::UserDataSet& set);

// Adds `quantity` to the player's row of that furniture or accessory id (made when new).
void GrantFurniture(Wamelo::OpenApi::Model::UserDataSet& set, int furnitureId, int quantity);
void GrantAccessory(Wamelo::OpenApi::Model::UserDataSet& set, int accessoryId, int quantity);

}  // namespace devserver
