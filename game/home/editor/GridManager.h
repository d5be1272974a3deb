// The room editor's placement engine: owns the tile list and moves one accessory at a time
// (the target) over the grids. It finds a new accessory's first free spot, lets the finger
// drag the target, snaps it to the nearest fitting tile, reserves and colours the tiles
// under it, commits the spot on the set cursor's request and keeps the accessories' layers
// and draw order. Runs once per frame on the main thread, driven by the editor mode on the
// request board.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/foundation/widgets/PinchScalingManager.h"
#include "game/home/editor/GridData.h"
#include "game/home/editor/GridType.h"
#include "game/home/editor/MiniInteriorController.h"
#include "game/home/editor/Tile.h"
#include "game/home/editor/UntilActiveProgressBar.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/graphics/Math.h"

namespace Wamelo {

class GridManager : public host::Component {
public:
    static constexpr int kTableSize = 176;
    // Anchor tiles tried first, in this order, for accessories standing on the floor.
    static constexpr std::array<int, kTableSize> setTargetIndex = {
        276, 277, 275, 299, 298, 297, 253, 254, 255, 321, 320, 319, 233, 232, 231, 209,
        210, 211, 212, 213, 214, 215, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190,
        191, 192, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 135, 136, 137,
        138, 139, 140, 141, 142, 143, 144, 145, 146, 114, 115, 116, 117, 118, 119, 120,
        121, 122, 123, 93,  94,  95,  96,  97,  366, 367, 368, 369, 370, 371, 372, 373,
        388, 389, 390, 391, 392, 393, 394, 395, 418, 419, 420, 421, 422, 423, 424, 425,
        430, 431, 432, 433, 434, 435, 442, 443, 444, 445, 446, 447, 454, 455, 456, 457,
        458, 459, 488, 487, 486, 485, 466, 478, 490, 502, 98,  99,  100, 72,  73,  74,
        75,  76,  77,  51,  52,  53,  54,  30,  31,  225, 224, 223, 222, 221, 244, 245,
        246, 247, 267, 268, 269, 291, 290, 203, 202, 201, 200, 199, 198, 177, 178, 179,
        180, 156, 157, 158, 216, 193, 170, 147, 124, 101, 78,  55,  32,  9,   313, 426,
    };

    // The one engine of the decoration screen.
    static host::Ref<GridManager> instance;

    // Authored parts of the screen.
    std::shared_ptr<const GridDataObject> m_gridDatas;
    std::vector<host::Ref<Tile>> m_gridTiles;
    host::Ref<host::GameObject> m_floorGridParent;
    host::Ref<host::GameObject> m_wallGridParent;
    host::Ref<host::GameObject> m_furnitureOnGridParent;
    host::Ref<host::GameObject> m_cursor;
    host::Ref<host::GameObject> m_miniinteriorSetButton;
    host::Ref<host::GameObject> m_miniinteriorRemoveButton;
    host::Ref<host::GameObject> saveButton;
    host::Ref<UntilActiveProgressBar> m_progressBar;
    // The furniture slots' change buttons, shown and hidden around move mode; skipped when
    // the room has none wired.
    std::function<void(bool)> m_furnitureChangeButtonsActive;
    host::Ref<PinchScalingManager> m_pinchScalingManager;
    host::Vector2 m_cursorOffsetX{-110, -110};

    host::Ref<MiniInteriorController> m_TargetActicle;
    bool m_isMiniInteriorSetPosition = false;
    bool m_isPossibleSet = false;
    bool m_reserveIsMiniInteriorSetPosition = false;
    int m_reserveMiniInteriorTargetIndex = -1;
    GridType m_reserveGridTypeMiniInteriorType = GridType::Wall1Left;
    float m_touchCount = 0;

    void OnWake() override;
    void OnDestroy() override;
    void Update() override;

    // --- Tile list ---------------------------------------------------------------------
    host::Ref<Tile> GetTargetTile(int index) const;
    int SearchSizeGrid(int index_x, int index_y, GridType type, GridStatus target_grid_status) const;
    host::Ref<Tile> GetSearchSizeGridTile(int index_x, int index_y, GridType type) const;
    GridType GetMiniInteriorTargetGridType(int grid_index) const;
    host::Ref<host::GameObject> IsGridTypeParent(GridType type) const;
    void TileSetPosition(int index, host::Vector2 target_pos, host::Vector2 local_target_pos, int height);
    void GridStatusReset();
    // Destroys every tile and builds the list again from the layout.
    void GridCreate();

    // --- Placement ---------------------------------------------------------------------
    void SetMiniInteriorObj(host::Ref<MiniInteriorController> obj);
    bool TemporaryMiniInterior(int SizeX, int SizeY, GridType grid_target);
    bool IsMiniInteriorCreateGrid(GridType obj_gridtype, int SizeX, int SizeY) const;
    // Whether the footprint anchored at tile `index` is free; false for no such tile.
    bool IsFootprintFreeAt(int index, int SizeX, int SizeY) const {
        const Tile* anchor = GetTargetTile(index).Get();
        return anchor != nullptr && IsFootprintFree(*anchor, SizeX, SizeY);
    }
    host::Vector2 OperationMiniInterior(host::Vector2 interior_position, bool drop, int SizeX, int SizeY);
    void SelectGridAction(int index_list);
    host::Vector2 RotationOperationMiniInterior(int index_grid, bool drop, int SizeX, int SizeY);
    host::Vector2 MiniInteriorTargetGridSet(int SizeX, int SizeY, int target_index);
    host::Vector2 MiniInteriorOffSet(int target_grid_size_x, int target_grid_size_y, GridType target_type,
                                     const host::Ref<MiniInteriorController>& miniinterior_obj);
    void ResetGridStatusActive();
    void MiniInteriorSetComplete();
    void ActiveMiniInteriorDelete();
    void OnRemoveClick();
    int SelectSpaceCount(int target_index, int grid_size_x, int grid_size_y) const;
    int SelectSpaceHighLight(int target_index, int grid_size_x, int grid_size_y, GridType target_type);
    int IsTargetOnGridTile(host::Vector2 target_position);
    bool IsGridTypeMiniInterior(GridType tileType) const;
    static bool IsGridTypeMiniInterior(GridType tileType, GridType kind);
    void TargetGridTypeSetActive(GridType type, bool active);
    void EnterPressProgress(host::Vector2 position, host::Ref<MiniInteriorController> obj);
    void ExitPressProgress();

    bool IsPlacementMiniInterior() const { return m_reserveIsMiniInteriorSetPosition; }
    std::int32_t GetActiveMiniInteriorType() const;
    GridType GetActiveMiniInteriorTargetGridType() const;

    // --- Spot queries for characters ---------------------------------------------------
    // Up to four free floor tiles, no two within one column and one row of each other;
    // null when there is no candidate. Valid until the next call of either query.
    const std::vector<host::Ref<Tile>>* GetGridActiveStatusRandom();
    // Up to four small-animal spots; null when there is none.
    const std::vector<host::Ref<Tile>>* GetGridMiniAnimalStatus();

private:
    struct CellKey {
        GridType type;
        int x;
        int y;
        bool operator==(const CellKey&) const = default;
    };
    struct CellKeyHash {
        std::size_t operator()(const CellKey& k) const noexcept {
            return (static_cast<std::size_t>(static_cast<std::uint32_t>(k.type)) * 0x9E3779B97F4A7C15ull) ^
                   (static_cast<std::size_t>(static_cast<std::uint32_t>(k.x)) << 20) ^
                   static_cast<std::size_t>(static_cast<std::uint32_t>(k.y));
        }
    };

    void GenerateGrid();
    // The steps behind IsTargetOnGridTile, SelectSpaceHighLight and the clearing of every
    // highlight; they change the tiles' highlight flags, and FlushLights shows the result.
    int Snap(host::Vector2 target_position);
    int LightFootprint(int target_index, int grid_size_x, int grid_size_y, GridType target_type);
    void Light(Tile& tile, bool lit);
    void FlushLights();
    // Shows the highlights an operation left when it returns, whichever way it returns.
    struct FlushLightsAtEnd {
        GridManager& manager;
        ~FlushLightsAtEnd() { manager.FlushLights(); }
    };
    void MoveMiniInterior();
    // The list position of the first tile of that grid and cell, or -1.
    int CellPosition(GridType type, int x, int y) const;
    void EnsureCellIndex() const;
    bool IsFree(GridType type, int x, int y) const { return SearchSizeGrid(x, y, type, GridStatus::Active) != -1; }
    bool IsFootprintFree(const Tile& anchor, int sizeX, int sizeY) const;
    // Sets every free footprint cell at the anchor, and the anchor if free, by `set`.
    template <class F>
    void ForFreeFootprint(const Tile& anchor, int sizeX, int sizeY, F&& set);
    void Reserve(const Tile& anchor);
    void PlaceAtAnchor(const Tile& anchor, bool wallAtOffset, bool addOffset, int sizeX, int sizeY);
    void ShowMoveControls(bool show);
    void SetChangeButtons(bool show);
    void PutCursor();
    void ClearHighlights();
    void EndMoveModeWithoutTarget();
    void OpenNoSpaceDialog();
    host::Vector2 TargetPosition() const;
    host::Vector2 TilePosition(const Tile& tile) const;

    mutable std::unordered_map<CellKey, int, CellKeyHash> cellIndex_;
    // Each tile's grid type by its place in the list (a value of 32 or more for none), so that
    // snapping passes over the tiles that cannot take the target without reaching them.
    mutable std::vector<std::uint8_t> tileTypes_;
    static constexpr std::uint32_t kNoTileType = 32;
    // The tile types an accessory of `kind` may stand on, one bit each.
    static std::uint32_t FittingTypes(GridType kind);
    mutable std::size_t indexedCount_ = static_cast<std::size_t>(-1);
    mutable const void* indexedData_ = nullptr;
    // The target's footprint and kind, kept for a target destroyed elsewhere.
    int targetSizeX_ = 1;
    int targetSizeY_ = 1;
    GridType targetKind_ = GridType::Floor;
    // Tiles whose highlight flag changed since the last flush; valid within one operation.
    std::vector<Tile*> pendingLights_;
    // Tiles lit since highlights were last all taken off: the only ones snapping has to reach.
    std::vector<host::Ref<Tile>> litTiles_;
    std::vector<int> m_randomIndexList;
    std::vector<host::Ref<Tile>> m_randomPosList;
};

}  // namespace Wamelo
