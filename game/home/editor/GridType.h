// The room editor's grid vocabulary: which grid a tile belongs to (and which kind of grid an
// accessory needs), and what state a tile is in.
#pragma once

#include <cstdint>

namespace Wamelo {

enum class GridType : std::int32_t {
    Wall1Left = 0,
    Wall1Right = 1,
    Wall2Left = 2,
    Wall2Right = 3,
    Floor1 = 4,
    Floor2 = 5,
    // Accessory kinds: any wall, the floor only, the floor or a furniture top.
    Wall = 6,
    Floor = 7,
    FurnitureFloor = 8,
    Furniture1 = 9,
    Furniture2 = 10,
};

enum class GridStatus : std::int32_t {
    None = 0,
    Active = 1,  // free
    Inactive = 2,
    FloorCharaSpace = 3,
    FurnitureCharaSpace = 4,
    GourmetCharaSpace = 5,
    GourmetObjSpace = 6,
    MiniAnimalSpace = 7,
    InPossible = 8,
    Delete = 9,  // authored only: no tile for the cell
};

// What a query answers for an index that names no tile: it fits nothing and has no grid.
inline constexpr GridType kNoGridType = static_cast<GridType>(-1);

constexpr bool IsWallTile(GridType t) { return t >= GridType::Wall1Left && t <= GridType::Wall2Right; }
constexpr bool IsFloorTile(GridType t) { return t == GridType::Floor1 || t == GridType::Floor2; }
constexpr bool IsFurnitureTopTile(GridType t) { return t == GridType::Furniture1 || t == GridType::Furniture2; }

}  // namespace Wamelo
