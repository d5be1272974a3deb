// The room editor's shared edit flags and layout constants, read by the grid engine, the
// tiles, the accessories and the editor's controls once per frame.
#pragma once

namespace Wamelo {

class HomeDecoEditData {
public:
    // An accessory's mirror swap is under way.
    static inline bool isRot = false;
    static inline bool MoveModeActive = false;
    // The moving accessory was dragged since the last drop.
    static inline bool isDrag = false;
    // The finger has been down long enough for the accessory to follow it.
    static inline bool isScreenDrag = false;
    // The pointer is over the set cursor.
    static inline bool isEnterDecoCursor = false;

    // Largest squared distance between an accessory and a tile that still snaps.
    static constexpr float DISTANCE_TILE = 1500;
    // y shift of the snapping probe.
    static constexpr float DISTANCE_TILE_OFFSET = -20;
    // y offset of an accessory standing on a floor or furniture-top tile.
    static constexpr float INTERIOR_COMMON_OFFSET = 35;
    // Seconds of touch before the accessory follows the finger.
    static constexpr float DRAG_START_TIME = 0.1f;
    static constexpr float GRID_WIDTH_PX = 120;
    static constexpr float GRID_HEIGHT_PX = 40;
    static constexpr float GRID_VERTICAL_PX = 20;
    static constexpr float GRID_WALL_WIDTH_PX = 60;
    static constexpr float SIZE_REVISION = 0.5f;

    static void Initialized() {
        isRot = false;
        MoveModeActive = false;
        isDrag = false;
        isScreenDrag = false;
        isEnterDecoCursor = false;
    }
};

}  // namespace Wamelo
