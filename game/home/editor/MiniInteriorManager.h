// The accessories placed in the room, the layer roots they hang under, their creation from
// the editor's request and their draw order. All state is static: one room is set up at a
// time.
#pragma once

#include <cstdint>
#include <vector>

#include "game/home/editor/GridType.h"
#include "game/home/editor/HomeDecoData.h"
#include "game/home/editor/Tile.h"
#include "game/home/editor/MiniInteriorController.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/CancellationToken.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class MiniInteriorManager {
public:
    static constexpr const char* INTERIOR_WALL_PATH = "Prefabs/HomeDecoration/WallInterior";
    static constexpr const char* INTERIOR_FLOOR_PATH = "Prefabs/HomeDecoration/FloorInterior";
    static constexpr int OBJ_PARENT_SET__FLOOR2_LINE_X = 3;
    static constexpr int OBJ_PARENT_SET__FLOOR2_LINE_Y = 7;
    static constexpr int OBJ_PARENT_SET__FLOOR2_UNCONDITIONAL_Y = 0;
    static constexpr int OBJ_PARENT_SET__FLOOR1_LINE_X = 8;
    static constexpr int OBJ_PARENT_SET__FLOOR1_LINE_Y = 9;
    static constexpr int OBJ_PARENT_SET__FLOOR1_UNCONDITIONAL_X = 2;

    struct SortData {
        float tempGridX = 0;
        float tempGridY = 0;
        GridType isGridAct = GridType::Floor1;
    };

    // One entry per placed copy, in creation order; a replaced accessory moves to the end.
    // An entry whose object is gone counts as placed nowhere.
    static std::vector<host::Ref<MiniInteriorController>> miniInteriorList;
    static host::Ref<host::GameObject> _miniInteriorParentLayer0;
    static host::Ref<host::GameObject> _miniInteriorParentLayer1;
    static host::Ref<host::GameObject> _miniInteriorParentWall;
    static host::Ref<host::GameObject> _miniInteriorActiveRoot;
    static host::Ref<host::GameObject> _furnitureOnInteriorRoot;

    // A new room: the list is emptied (its objects go with the previous room) and the five
    // roots are kept.
    static void SetRoot(host::Ref<host::GameObject> layer0, host::Ref<host::GameObject> layer1,
                        host::Ref<host::GameObject> wall, host::Ref<host::GameObject> active,
                        host::Ref<host::GameObject> furnitureTop);
    static const host::Ref<host::GameObject>& GetActiveParent() { return _miniInteriorActiveRoot; }
    // The layer an accessory of kind `objType` goes under on the tile (x, y) of `tileType`.
    static host::Ref<host::GameObject> GetTargetRoot(GridType objType, GridType tileType, int x, int y);

    static void SetMiniInteriorList(host::Ref<MiniInteriorController> controller);
    static void DeleteTargetIndexList(const host::Ref<MiniInteriorController>& controller);
    static void TargetDataIndexMiniInteriorDelete(const host::Ref<MiniInteriorController>& controller) {
        DeleteTargetIndexList(controller);
    }
    // Every accessory anchored at `gridIndex` goes: its object, its list entry and the stored
    // entry at the same list position.
    static void DeleteTargetIndexMiniInterior(int gridIndex);
    // Destroys every listed accessory and empties the list.
    static void ResetList();

    // Restores one stored accessory showing `picture` at its anchor tile. Answers false, with
    // a warning, when the entry cannot stand (no configuration row, no anchor tile, its tiles
    // taken) or the restore was cancelled; the room goes on without it.
    static host::Task<bool> PresetCreate(MiniInteriorPresetData entry, host::SpritePtr picture,
                                         host::CancellationToken cancel = {});

    // Draw order of the accessories with small animals standing among them: the active
    // characters take the target tiles in order.
    static void AnimalOptimumSiblingIndexSort(const std::vector<host::Ref<Tile>>& target_tiles,
                                              const std::vector<host::Ref<host::GameObject>>& character_list);

    // Draw order of every placed accessory: larger x first, then farther from the grid
    // origin first, so nearer pieces cover farther ones.
    static void OptimumSiblingIndexSort();
    // Where among its siblings the accessory being moved over the tile `gridIndex` is drawn.
    static int GetOptimumSiblingIndex(int gridIndex);

    // A new accessory for the editor's request `id`: the picture (mirrored when no spot
    // takes it) goes to the request board, then Create makes the accessory and hands it to
    // the grid engine to find its first spot. Ends without an accessory when cancelled or
    // when the id has no configuration row.
    static host::Task<void> CreateMiniInteriorSprite(std::int32_t id, host::CancellationToken cancel);
    static host::Task<void> Create();
    // Replaces `old` by a new accessory showing `picture` (its mirror image).
    static host::Task<void> RotationChangeImage(host::SpritePtr picture, host::Ref<MiniInteriorController> old);

    static void ResetForTests();

private:
    static std::vector<SortData> m_sortDataList;
};

}  // namespace Wamelo
