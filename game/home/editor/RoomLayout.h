// The room's decoration grids as the editor expects them: two floors, four wall sides and
// the furniture tops, 965 tiles in all, built from one diamond tile template.
//   Floor1      20 x 15   running indexes   0 .. 299
//   Floor2      16 x 14                    300 .. 523
//   Wall1Left   12 x 9                     524 .. 631
//   Wall1Right  12 x 9                     632 .. 739
//   Wall2Left   12 x 9                     740 .. 847
//   Wall2Right  14 x 7                     848 .. 945
//   Furniture1  10 x 1                     946 .. 955  (fire place, window, big shelf)
//   Furniture2   9 x 1                     956 .. 964  (night table, small shelf, chest, desk)
// Every entry of the first-spot table is a floor tile; the furniture-top tiles follow the
// furniture slots' order. Positions are in the room's canvas units.
#pragma once

#include <memory>

#include "game/home/editor/GridData.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"

namespace Wamelo {

class RoomLayout {
public:
    static constexpr int kTileCount = 965;
    static constexpr int kTileWidth = 120;
    static constexpr int kTileHeight = 40;

    // The layout over `tileTemplate`.
    static std::shared_ptr<GridDataObject> Create(const host::Ref<host::GameObject>& tileTemplate);
    // A 120 x 40 white diamond whose outline polygon is the diamond itself.
    static host::SpritePtr DiamondSprite();
    // An inactive tile template under `parent`: the diamond picture, its tile, its hit filter
    // and a hidden highlight frame.
    static host::Ref<host::GameObject> CreateTileTemplate(const host::Ref<host::GameObject>& parent);
};

}  // namespace Wamelo
