/*
 * Builds the room's tile list from the authored grids and runs the placing of one accessory at a
 * time on it. Update drives a session: it finds a spot for a new piece or lifts a placed one, lets
 * MoveMiniInterior and OperationMiniInterior snap it to tiles, and on confirmation calls
 * MiniInteriorSetComplete. Between steps Reserve remembers the held cells and
 * ResetGridStatusActive gives them back, choosing them by m_isPossibleSet. A tile's index must
 * equal its place in m_gridTiles. Light changes are queued and take effect in FlushLights.
 */
#include "game/home/editor/GridManager.h"

#include <limits>
#include <string>

#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/editor/HomeDecoEditData.h"
#include "game/home/editor/MiniInteriorData.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/home/editor/NoSpaceDialog.h"
#include "game/home/editor/PhysicsShapeRaycastFilter.h"
#include "host/engine/Clock.h"
#include "host/engine/Log.h"
#include "host/engine/Random.h"
#include "host/input/Input.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

// Set in OnWake and emptied in OnDestroy, so code that reads it outside that span has to test it
// first, as FurnitureManager does.
host::Ref<GridManager> GridManager::instance;

namespace {

// Reaches a local position by way of the anchored one, adding the distance still to go. With
// anchored x 10, local x 4 and a wanted local x of 7, the anchored x becomes 13.
void SetLocalPosition(host::RectTransform& rect, host::Vector2 local) {
    rect.SetAnchoredPosition(rect.anchoredPosition() + (local - rect.localPosition()));
}

void MoveLocal(host::RectTransform& rect, host::Vector2 delta) {
    rect.SetAnchoredPosition(rect.anchoredPosition() + delta);
}

// Takes an empty reference without effect, so controls left unassigned in the scene need no check
// at the call sites.
void SetShown(const host::Ref<host::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void GridManager::OnWake() {
    instance = host::Ref<GridManager>(this);
    HomeDecoEditData::Initialized();
    // These are starting capacities, not limits. The 4 matches the most spots that either of the
    // random queries returns.
    m_randomIndexList.reserve(1000);
    m_randomPosList.reserve(4);
    pendingLights_.reserve(2048);
}

void GridManager::OnDestroy() {
    // The flag is static and outlives this object; left set, it would make the next manager skip
    // the opening steps of its first move.
    HomeDecoEditData::MoveModeActive = false;
    // Only the registered manager clears the reference, so one that has already taken its place
    // stays registered.
    if (instance.Get() == this) instance.Reset();
}

// --- Tile list -------------------------------------------------------------------------

host::Ref<Tile> GridManager::GetTargetTile(int index) const {
    // Accepts any number, including the -1 that failed searches return, and answers with an empty
    // reference outside the list.
    if (index < 0 || index >= static_cast<int>(m_gridTiles.size())) return {};
    return m_gridTiles[static_cast<std::size_t>(index)];
}

// Rebuilds the lookup tables when the tile list has another length or another storage address.
// Statuses are not stored in them, so a status change needs no rebuild; changing a tile's type or
// cell in place would go unnoticed.
void GridManager::EnsureCellIndex() const {
    if (indexedCount_ == m_gridTiles.size() && indexedData_ == m_gridTiles.data()) return;
    cellIndex_.clear();
    cellIndex_.reserve(m_gridTiles.size());
    // Runs parallel to m_gridTiles. Empty entries and types too large for the table keep
    // kNoTileType, which the search loops skip.
    tileTypes_.assign(m_gridTiles.size(), kNoTileType);
    for (std::size_t i = 0; i < m_gridTiles.size(); ++i) {
        const Tile* tile = m_gridTiles[i].Get();
        if (tile == nullptr) continue;
        // The unsigned cast turns a negative type into a very large number, so the one comparison
        // below rejects both ends.
        const auto type = static_cast<std::uint32_t>(tile->GridTileType());
        if (type < kNoTileType) tileTypes_[i] = static_cast<std::uint8_t>(type);
        // The first tile of a cell in list order is the one the searches find.
        cellIndex_.try_emplace(CellKey{tile->GridTileType(), tile->IndexX(), tile->IndexY()}, static_cast<int>(i));
    }
    indexedCount_ = m_gridTiles.size();
    indexedData_ = m_gridTiles.data();
}

// Gives the list position of a cell whatever its status, or -1 if the grid has no such cell.
int GridManager::CellPosition(GridType type, int x, int y) const {
    EnsureCellIndex();
    const auto it = cellIndex_.find(CellKey{type, x, y});
    return it == cellIndex_.end() ? -1 : it->second;
}

// A cell with another status counts as not found. The result is the tile's own index, which
// callers use directly as a position in m_gridTiles, so the two numbers must agree.
int GridManager::SearchSizeGrid(int index_x, int index_y, GridType type, GridStatus target_grid_status) const {
    const int position = CellPosition(type, index_x, index_y);
    if (position < 0) return -1;
    const Tile* tile = m_gridTiles[static_cast<std::size_t>(position)].Get();
    if (tile == nullptr || tile->gridStatus() != target_grid_status) return -1;
    return tile->GetIndexTiles();
}

// Unlike SearchSizeGrid this ignores the status, which ResetGridStatusActive needs to reach cells
// that are taken.
host::Ref<Tile> GridManager::GetSearchSizeGridTile(int index_x, int index_y, GridType type) const {
    const int position = CellPosition(type, index_x, index_y);
    return position < 0 ? host::Ref<Tile>() : m_gridTiles[static_cast<std::size_t>(position)];
}

GridType GridManager::GetMiniInteriorTargetGridType(int grid_index) const {
    const Tile* tile = GetTargetTile(grid_index).Get();
    return tile != nullptr ? tile->GridTileType() : kNoGridType;
}

// The three parents are also what TargetGridTypeSetActive shows and hides, so a tile put under the
// wrong one would appear with the wrong kind of accessory. Other types go under this object
// itself.
host::Ref<host::GameObject> GridManager::IsGridTypeParent(GridType type) const {
    switch (type) {
        case GridType::Wall1Left:
        case GridType::Wall1Right:
        case GridType::Wall2Left:
        case GridType::Wall2Right:
        case GridType::Wall: return m_wallGridParent;
        case GridType::Floor1:
        case GridType::Floor2:
        case GridType::Floor: return m_floorGridParent;
        case GridType::FurnitureFloor:
        case GridType::Furniture1:
        case GridType::Furniture2: return m_furnitureOnGridParent;
        default: return GameObjectRef();
    }
}

void GridManager::TileSetPosition(int index, host::Vector2 target_pos, host::Vector2 local_target_pos, int height) {
    Tile* tile = GetTargetTile(index).Get();
    if (tile == nullptr) return;
    const auto rect = host::RectTransform::Of(tile->gameObject());
    // The absolute position comes first and the local shift second; the reverse order would lose
    // the shift. CachePlacement follows both because Snap measures with the cached placement.
    rect->SetPosition(target_pos);
    MoveLocal(*rect, local_target_pos);
    tile->CachePlacement();
    tile->SetHeight(height);
}

// Frees only Inactive tiles. Those marked InPossible or with a special status such as
// MiniAnimalSpace keep it.
void GridManager::GridStatusReset() {
    for (const auto& tile : m_gridTiles)
        if (tile && tile->gridStatus() == GridStatus::Inactive) tile->SetGridStatus(GridStatus::Active);
}

// Replaces the whole list, so indices and tile references taken before the call no longer apply.
// Without grid data the list ends up empty.
void GridManager::GridCreate() {
    for (auto it = m_gridTiles.rbegin(); it != m_gridTiles.rend(); ++it)
        if (*it) (*it)->DestroyTile();
    m_gridTiles.clear();
    m_gridTiles.reserve(1000);
    GenerateGrid();
}

// Tiles are numbered through all grids, column by column and upwards in y within a column. The
// order of the authored grids is therefore part of the data: ids kept elsewhere, such as those in
// FurnitureManager::OnGridIndexes, shift when a grid or cell before them is added or removed.
void GridManager::GenerateGrid() {
    if (!m_gridDatas) return;
    int running = 0;
    for (const GridData& grid : m_gridDatas->gridDatas) {
        if (!grid.tileTemplate) continue;
        const auto parent = IsGridTypeParent(grid.gridType);
        for (int x = 0; x < grid.width; ++x) {
            for (int y = 0; y < grid.height; ++y) {
                GridStatus status = GridStatus::Active;
                // The first setting for a cell wins; a cell without one starts Active.
                for (const auto& setting : grid.gridAdvancedSettings) {
                    if (setting.indexX == x && setting.indexY == y) {
                        status = setting.gridStatus;
                        break;
                    }
                }
                // A deleted cell takes no number. In a 2 by 2 grid without cell (0, 1), the cells
                // (0, 0), (1, 0) and (1, 1) become 0, 1 and 2.
                if (status == GridStatus::Delete) continue;
                auto copy = host::Instantiate(grid.tileTemplate, parent);
                copy->SetActive(true);
                // The two complements slant the grid. With start (10, 20), tile size (50, 40),
                // width complement 5 and height complement -3, cell (2, 1) lies at x = 10 + 100 +
                // 5 = 115 and y = 20 + 40 - 6 = 54.
                SetLocalPosition(*host::RectTransform::Of(copy),
                                 {grid.gridStartPos.x + grid.tileSize.x * static_cast<float>(x) +
                                      grid.gridWidthComplement * static_cast<float>(y),
                                  grid.gridStartPos.y + grid.tileSize.y * static_cast<float>(y) +
                                      grid.gridHeightComplement * static_cast<float>(x)});
                copy->SetName("Tile" + std::to_string(x) + std::to_string(y));
                auto tile = copy->GetComponent<Tile>();
                // A template may bring its own Tile, image and raycast filter; what it lacks is
                // added or looked up on the copy.
                if (!tile) tile = copy->AddComponent<Tile>();
                if (!tile->m_image) tile->m_image = copy->GetComponent<host::Image>();
                tile->Init(false, x, y, running, grid.gridType, status);
                // Comes after the copy has been positioned, because Snap works from this cached
                // placement and not from the live transform.
                tile->CachePlacement();
                auto filter = copy->GetComponent<PhysicsShapeRaycastFilter>();
                if (!filter) filter = copy->AddComponent<PhysicsShapeRaycastFilter>();
                filter->SetImage(tile->m_image);
                m_gridTiles.push_back(tile);
                // Counts only tiles really added, which keeps each index equal to its list
                // position.
                ++running;
            }
        }
    }
    // Forces EnsureCellIndex to rebuild. After GridCreate the list can have its old length at its
    // old address, since clearing a vector keeps its storage, and the stale tables would then pass
    // for current.
    indexedCount_ = static_cast<std::size_t>(-1);
}

// --- Helpers ---------------------------------------------------------------------------

host::Vector2 GridManager::TargetPosition() const {
    // Without a target this gives the zero vector, which can't be told from a real position there;
    // the callers that move things check the target themselves.
    if (!m_TargetActicle) return {};
    return host::RectTransform::Of(m_TargetActicle->gameObject())->position();
}

host::Vector2 GridManager::TilePosition(const Tile& tile) const { return tile.Position(); }

// The anchor is the corner with the lowest cell numbers: 2 by 3 cells at (4, 5) cover x 4 to 5 and
// y 5 to 7. All cells are looked up in the anchor's own grid type, so a footprint can't run over
// into another one.
bool GridManager::IsFootprintFree(const Tile& anchor, int sizeX, int sizeY) const {
    // The anchor is the footprint's first cell: read it directly before any lookup.
    if (anchor.gridStatus() != GridStatus::Active && sizeX > 0 && sizeY > 0) return false;
    for (int i = 0; i < sizeX; ++i)
        for (int j = 0; j < sizeY; ++j)
            if ((i != 0 || j != 0) && !IsFree(anchor.GridTileType(), anchor.IndexX() + i, anchor.IndexY() + j))
                return false;
    return true;
}

template <class F>
void GridManager::ForFreeFootprint(const Tile& anchor, int sizeX, int sizeY, F&& set) {
    // Visits only cells that exist and are Active, and passes over the rest without a sign. Each
    // cell is looked up just before the call, so the callback may change its status.
    const GridType type = anchor.GridTileType();
    for (int i = 0; i < sizeX; ++i) {
        for (int j = 0; j < sizeY; ++j) {
            const int index = SearchSizeGrid(anchor.IndexX() + i, anchor.IndexY() + j, type, GridStatus::Active);
            if (index >= 0) set(*m_gridTiles[static_cast<std::size_t>(index)]);
        }
    }
}

// Records which cells are held by anchor and type; the size comes from the piece later. It marks
// no tile itself, so callers set the statuses too, and ResetGridStatusActive undoes them from this
// record.
void GridManager::Reserve(const Tile& anchor) {
    m_reserveIsMiniInteriorSetPosition = true;
    m_reserveMiniInteriorTargetIndex = anchor.GetIndexTiles();
    m_reserveGridTypeMiniInteriorType = anchor.GridTileType();
}

void GridManager::PlaceAtAnchor(const Tile& anchor, bool wallAtOffset, bool addOffset, int sizeX, int sizeY) {
    if (!m_TargetActicle) return;
    // The offset call finds the anchor through the piece's gridIndexId, so callers store that
    // index before they come here. For walls the result is a position in the room, for floors and
    // furniture tops a shift.
    const host::Vector2 v = MiniInteriorOffSet(sizeX, sizeY, anchor.GridTileType(), m_TargetActicle);
    if (!m_TargetActicle) return;
    const auto rect = host::RectTransform::Of(m_TargetActicle->gameObject());
    if (wallAtOffset) {
        // A wall piece sits at the middle of its footprint, which v already is; adding it to the
        // anchor's position would count the position twice.
        rect->SetPosition(v);
        return;
    }
    rect->SetPosition(TilePosition(anchor));
    if (addOffset) MoveLocal(*rect, v);
}

// Changes the flag and queues the tile, but draws nothing before FlushLights. A tile switched off
// by Snap and on again by LightFootprint is queued twice and ends with its last flag.
void GridManager::Light(Tile& tile, bool lit) {
    if (tile.m_lightActive == lit) return;
    tile.SetLightFlag(lit);
    pendingLights_.push_back(&tile);
    if (lit) litTiles_.emplace_back(&tile);
}

void GridManager::FlushLights() {
    // The queue holds plain pointers, so it has to be emptied before tiles are destroyed.
    for (Tile* tile : pendingLights_) tile->ApplyLight();
    pendingLights_.clear();
}

// Walks the whole list and so also finds lit tiles missing from litTiles_, which Snap would pass
// over.
void GridManager::ClearHighlights() {
    for (const auto& tile : m_gridTiles)
        if (Tile* t = tile.Get(); t != nullptr && t->m_lightActive) Light(*t, false);
    litTiles_.clear();
}

// The save button shows exactly when the move controls do not, so a room can't be saved from it in
// the middle of a move.
void GridManager::ShowMoveControls(bool show) {
    SetShown(m_cursor, show);
    SetShown(m_miniinteriorSetButton, show);
    SetShown(m_miniinteriorRemoveButton, show);
    SetShown(saveButton, !show);
}

void GridManager::SetChangeButtons(bool show) {
    if (m_furnitureChangeButtonsActive) m_furnitureChangeButtonsActive(show);
}

void GridManager::PutCursor() {
    if (!m_cursor || !m_TargetActicle) return;
    const auto cursor = host::RectTransform::Of(m_cursor);
    cursor->SetPosition(TargetPosition());
    MoveLocal(*cursor, m_cursorOffsetX);
}

// Decides where a kind may stand: Wall on wall tiles, Floor on floor tiles alone, and
// FurnitureFloor on both the floor and furniture tops.
bool GridManager::IsGridTypeMiniInterior(GridType tileType, GridType kind) {
    if (IsWallTile(tileType)) return kind == GridType::Wall;
    if (IsFloorTile(tileType)) return kind == GridType::Floor || kind == GridType::FurnitureFloor;
    if (IsFurnitureTopTile(tileType)) return kind == GridType::FurnitureFloor;
    return false;
}

// Packs the rule above into one bit per tile type, so that loops over the whole list test a bit
// instead of calling it for each tile. If the types with values 0 and 2 fit, the mask is 1 + 4 =
// 5. Type values must stay below 32.
std::uint32_t GridManager::FittingTypes(GridType kind) {
    std::uint32_t fits = 0;
    for (int t = static_cast<int>(GridType::Wall1Left); t <= static_cast<int>(GridType::Furniture2); ++t)
        if (IsGridTypeMiniInterior(static_cast<GridType>(t), kind)) fits |= 1u << t;
    return fits;
}

bool GridManager::IsGridTypeMiniInterior(GridType tileType) const {
    return m_TargetActicle && IsGridTypeMiniInterior(tileType, m_TargetActicle->gridType());
}

void GridManager::TargetGridTypeSetActive(GridType type, bool active) {
    switch (type) {
        case GridType::Floor1:
        case GridType::Floor2:
        case GridType::Floor: SetShown(m_floorGridParent, active); break;
        // This kind may stand on either surface, so both parents are switched together.
        case GridType::FurnitureFloor:
            SetShown(m_floorGridParent, active);
            SetShown(m_furnitureOnGridParent, active);
            break;
        case GridType::Furniture1:
        case GridType::Furniture2: SetShown(m_furnitureOnGridParent, active); break;
        case GridType::Wall1Left:
        case GridType::Wall1Right:
        case GridType::Wall2Left:
        case GridType::Wall2Right:
        case GridType::Wall: SetShown(m_wallGridParent, active); break;
        default: break;
    }
}

void GridManager::EnterPressProgress(host::Vector2 position, host::Ref<MiniInteriorController> obj) {
    if (m_progressBar) m_progressBar->EnterPress(position, std::move(obj));
}

void GridManager::ExitPressProgress() {
    if (m_progressBar) m_progressBar->ExitPress();
}

std::int32_t GridManager::GetActiveMiniInteriorType() const {
    return m_TargetActicle ? m_TargetActicle->miniInteriorId : 0;
}

GridType GridManager::GetActiveMiniInteriorTargetGridType() const {
    return m_TargetActicle ? m_TargetActicle->gridType() : kNoGridType;
}

// --- Frame step ------------------------------------------------------------------------

void GridManager::SetMiniInteriorObj(host::Ref<MiniInteriorController> obj) {
    m_TargetActicle = std::move(obj);
    if (!m_TargetActicle) return;
    // Kept as copies because the piece may be destroyed elsewhere during a move.
    // ResetGridStatusActive then still knows how many cells to free, and EndMoveModeWithoutTarget
    // which grid to hide.
    targetSizeX_ = m_TargetActicle->sizeX;
    targetSizeY_ = m_TargetActicle->sizeY;
    targetKind_ = m_TargetActicle->gridType();
    if (const auto root = MiniInteriorManager::GetActiveParent())
        host::RectTransform::Of(m_TargetActicle->gameObject())->SetParent(root, true);
}

// Reads the mode from the request board once a frame. While Moving with a target, the first frame
// opens the session and each frame then moves the piece and looks for a confirmation. Otherwise it
// closes a session that is still open, either because the target is gone or because the mode went
// back to View.
void GridManager::Update() {
    auto& board = DecoDataRepository::Instance();
    if (board.homeDecoMode == HomeDecoMode::Moving && m_TargetActicle) {
        MiniInteriorController& target = *m_TargetActicle;
        // Runs once per session, since the flag it sets stays on until the session is closed.
        if (!HomeDecoEditData::MoveModeActive) {
            HomeDecoEditData::MoveModeActive = true;
            board.MiniInteriorSetComplete = false;
            SetChangeButtons(false);
            if (board.isNewMiniInterior) {
                GridType shown = target.gridType();
                const auto configs = WameloMasterData::AccessoryConfig();
                // The configured grid type decides which grid is shown for a new piece; the
                // piece's own type is used when no row has its id.
                for (const auto& row : *configs) {
                    if (row && row->Id() == board.interiorId) {
                        shown = static_cast<GridType>(row->GridType());
                        break;
                    }
                }
                // A new piece needs a free spot before anything is shown. If there is none, the
                // session is undone here and the piece destroyed.
                if (!TemporaryMiniInterior(target.sizeX, target.sizeY, target.gridType())) {
                    OpenNoSpaceDialog();
                    m_reserveIsMiniInteriorSetPosition = false;
                    board.homeDecoMode = HomeDecoMode::View;
                    HomeDecoEditData::MoveModeActive = false;
                    // Taken off the manager's list while the reference is still valid, before the
                    // object is destroyed.
                    MiniInteriorManager::DeleteTargetIndexList(m_TargetActicle);
                    host::Destroy(m_TargetActicle->GameObjectRef());
                    ShowMoveControls(false);
                    SetChangeButtons(true);
                    m_TargetActicle.Reset();
                    return;
                }
                TargetGridTypeSetActive(shown, true);
                PutCursor();
                ShowMoveControls(true);
            } else {
                target.m_active = true;
                TargetGridTypeSetActive(target.gridType(), true);
                PutCursor();
                ShowMoveControls(true);
                if (const Tile* anchor = GetTargetTile(target.gridIndexId).Get()) {
                    // Lifting a placed accessory frees its own tiles, so it can go back there.
                    m_isPossibleSet = true;
                    // The reset below works only on a recorded reservation and picks the status to
                    // free from m_isPossibleSet, so both have to be set before it. True selects
                    // Inactive, the status left by MiniInteriorSetComplete.
                    Reserve(*anchor);
                    ResetGridStatusActive();
                }
            }
        }
        MoveMiniInterior();
        if (!m_TargetActicle) return;
        PutCursor();
        if (board.MiniInteriorSetComplete) {
            // Cleared even if the spot is not usable, so a refused confirmation doesn't take
            // effect later when the piece reaches a good one.
            board.MiniInteriorSetComplete = false;
            if (m_reserveIsMiniInteriorSetPosition && m_isPossibleSet) {
                // MoveModeActive and the target stay set here. The next frame finds the mode at
                // View, hides the grid and lets go of the piece.
                MiniInteriorSetComplete();
                board.homeDecoMode = HomeDecoMode::View;
                ShowMoveControls(false);
                SetChangeButtons(true);
            }
        }
        return;
    }
    if (HomeDecoEditData::MoveModeActive && !m_TargetActicle) {
        EndMoveModeWithoutTarget();
        return;
    }
    if (board.homeDecoMode == HomeDecoMode::View && HomeDecoEditData::MoveModeActive) {
        HomeDecoEditData::MoveModeActive = false;
        // The target exists here, as the branch above has already returned for a session without
        // one.
        m_TargetActicle->m_active = false;
        TargetGridTypeSetActive(m_TargetActicle->gridType(), false);
        m_TargetActicle.Reset();
    }
}

void GridManager::EndMoveModeWithoutTarget() {
    // The target went away elsewhere: what it held is given back and move mode ends.
    ResetGridStatusActive();
    HomeDecoEditData::MoveModeActive = false;
    // Uses the stored kind, because the piece that could be asked for it no longer exists.
    TargetGridTypeSetActive(targetKind_, false);
    ShowMoveControls(false);
    SetChangeButtons(true);
    m_TargetActicle.Reset();
    DecoDataRepository::Instance().homeDecoMode = HomeDecoMode::View;
}

// Turns touches into a drag. A touch has to last longer than DRAG_START_TIME before the piece
// follows it, and the drag ends with one drop when the last finger is lifted. Rotation, the cursor
// and a running reverse action each block it.
void GridManager::MoveMiniInterior() {
    if (HomeDecoEditData::isRot || HomeDecoEditData::isEnterDecoCursor || !m_TargetActicle ||
        m_TargetActicle->IsReverseAction())
        return;
    const int sizeX = m_TargetActicle->sizeX;
    const int sizeY = m_TargetActicle->sizeY;
    if (HomeDecoEditData::isScreenDrag) {
        if (host::Input::touchCount() == 0) {
            HomeDecoEditData::isScreenDrag = false;
            OperationMiniInterior(TargetPosition(), true, sizeX, sizeY);
            return;
        }
        const float s = m_pinchScalingManager ? m_pinchScalingManager->GetPinchScale() : 1.0f;
        // Slows the piece as the pinch scale grows: scale 1 gives factor 1, scale 1.4 gives 0.8
        // and scale 2 gives 0.5.
        const float f = (s - 1) * -0.5f + 1;
        const host::Vector2 delta = host::Input::GetTouch(0).deltaPosition;
        MoveLocal(*host::RectTransform::Of(m_TargetActicle->gameObject()), delta * f);
        OperationMiniInterior(TargetPosition(), false, sizeX, sizeY);
        return;
    }
    if (host::Input::touchCount() == 0) {
        // Starting again from zero keeps several short taps from adding up to a drag.
        m_touchCount = 0;
        return;
    }
    // Despite its name the field adds up frame time while a finger is down, not the number of
    // touches.
    m_touchCount += static_cast<float>(host::Clock::DeltaTime());
    if (m_touchCount > HomeDecoEditData::DRAG_START_TIME) HomeDecoEditData::isScreenDrag = true;
}

// --- Snapping and steps ----------------------------------------------------------------

int GridManager::IsTargetOnGridTile(host::Vector2 target_position) {
    const int index = Snap(target_position);
    FlushLights();
    return index;
}

// Finds the nearest tile that suits the target's kind, or -1 if none is close enough. It also
// switches off the old highlights, but only in the queue, so the caller has to flush.
int GridManager::Snap(host::Vector2 target_position) {
    const GridType kind = m_TargetActicle ? m_TargetActicle->gridType() : kNoGridType;
    // Every highlight goes: only tiles the engine lit can have one.
    for (const auto& ref : litTiles_)
        if (Tile* tile = ref.Get(); tile != nullptr && tile->m_lightActive) Light(*tile, false);
    litTiles_.clear();
    const std::uint32_t fits = FittingTypes(kind);
    EnsureCellIndex();
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    // Tiles of one grid share a parent: its placement is worked out once per run of them.
    const host::RectTransform* lastParent = nullptr;
    host::Placement parentPlacement;
    for (std::size_t i = 0; i < m_gridTiles.size(); ++i) {
        const std::uint32_t type = tileTypes_[i];
        // The sentinel is tested first, so it never serves as a shift count. Unsuitable tiles are
        // dropped here without reading the Tile object.
        if (type >= kNoTileType || (fits >> type & 1u) == 0) continue;
        Tile* tile = m_gridTiles[i].Get();
        if (tile == nullptr) continue;
        const host::RectTransform* parent = tile->CachedParent().Get();
        // A change of parent is enough to renew the placement, so tiles that alternate between
        // parents are still measured correctly, only more slowly.
        if (parent != lastParent || lastParent == nullptr) {
            parentPlacement = parent != nullptr ? parent->WorldPlacement() : host::Placement{};
            lastParent = parent;
        }
        const host::Vector2 d = tile->CachedPosition(parentPlacement) - target_position;
        // The distance stays squared, so DISTANCE_TILE is a limit on the square: a tile 3 across
        // and 4 up counts as 25. Of two equally near tiles the earlier in the list stays.
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < HomeDecoEditData::DISTANCE_TILE && distance < bestDistance) {
            bestDistance = distance;
            best = tile->GetIndexTiles();
        }
    }
    return best;
}

// With drop false it previews: it frees the old cells, lights the new ones and records in two
// flags whether they suffice. With drop true it acts on those flags, marks the cells and moves the
// piece onto the tiles. A drop therefore relies on a preview made before it.
host::Vector2 GridManager::OperationMiniInterior(host::Vector2 interior_position, bool drop, int SizeX, int SizeY) {
    if (drop && !HomeDecoEditData::isDrag && HomeDecoEditData::isRot) return TargetPosition();
    const int anchorIndex = Snap(interior_position + host::Vector2{0, HomeDecoEditData::DISTANCE_TILE_OFFSET});
    // Snap and LightFootprint only queue light changes; this guard lives until whichever return
    // below is taken.
    FlushLightsAtEnd flush{*this};
    Tile* anchor = GetTargetTile(anchorIndex).Get();
    if (anchor == nullptr) {
        // No tile is near enough, so the cells held so far are given back and the piece stays
        // where it is.
        ResetGridStatusActive();
        return TargetPosition();
    }
    const int full = SizeX * SizeY;
    if (!drop) {
        HomeDecoEditData::isDrag = true;
        // Must come before the count, or the piece's own cells would be in its way, and before
        // m_isPossibleSet is overwritten, since that flag tells which status to free.
        ResetGridStatusActive();
        const int n = LightFootprint(anchorIndex, SizeX, SizeY, anchor->GridTileType());
        m_isMiniInteriorSetPosition = n > 0 || n == full;
        // A 2 by 2 piece with 3 free cells gives n = 3 against 4: it may be dropped there, but its
        // cells are marked InPossible and Update won't accept a confirmation.
        m_isPossibleSet = n == full;
        return TargetPosition();
    }
    HomeDecoEditData::isDrag = false;
    if (!m_TargetActicle) return {};
    if (!m_isMiniInteriorSetPosition) {
        m_TargetActicle->SetIsGoodPosition(false);
        host::Log::Info("置けない");
        return TargetPosition();
    }
    ResetGridStatusActive();
    m_TargetActicle->SetIsGoodPosition(m_isPossibleSet);
    const GridStatus reserve = m_isPossibleSet ? GridStatus::Inactive : GridStatus::InPossible;
    ForFreeFootprint(*anchor, SizeX, SizeY, [reserve](Tile& t) { t.SetReserveGridStatus(reserve); });
    // Catches an anchor that the walk over the footprint has left Active.
    if (anchor->gridStatus() == GridStatus::Active) anchor->SetReserveGridStatus(reserve);
    Reserve(*anchor);
    // Has to be stored before PlaceAtAnchor, which finds a wall piece's middle through it.
    m_TargetActicle->gridIndexId = anchorIndex;
    MiniInteriorManager::OptimumSiblingIndexSort();
    const GridType kind = m_TargetActicle->gridType();
    // A wall piece that doesn't fit is put on its anchor tile, since its far corner may not exist
    // and there would be no middle to use.
    PlaceAtAnchor(*anchor, kind == GridType::Wall && m_isPossibleSet, kind == GridType::FurnitureFloor, SizeX, SizeY);
    SoundManager::PlaySe(SoundManager::WameloSE::FurniturePut);
    return TargetPosition();
}

// Gives the reserved cells back. Without a reservation it does nothing, so calling it twice is
// harmless.
void GridManager::ResetGridStatusActive() {
    if (!m_reserveIsMiniInteriorSetPosition) return;
    // Only cells with the status this piece gave them are freed. If a piece overlaps another, its
    // own cells are InPossible and the neighbour's Inactive ones are left alone.
    const GridStatus s = m_isPossibleSet ? GridStatus::Inactive : GridStatus::InPossible;
    // When the piece is gone, the sizes copied in SetMiniInteriorObj take over.
    const int sizeX = m_TargetActicle ? m_TargetActicle->sizeX : targetSizeX_;
    const int sizeY = m_TargetActicle ? m_TargetActicle->sizeY : targetSizeY_;
    if (Tile* anchor = GetTargetTile(m_reserveMiniInteriorTargetIndex).Get()) {
        const GridType type = m_reserveGridTypeMiniInteriorType;
        for (int i = 0; i < sizeX; ++i) {
            for (int j = 0; j < sizeY; ++j) {
                Tile* cell = GetSearchSizeGridTile(anchor->IndexX() + i, anchor->IndexY() + j, type).Get();
                if (cell != nullptr && cell->gridStatus() == s) cell->SetGridStatus(GridStatus::Active);
            }
        }
        if (anchor->gridStatus() == s) anchor->SetGridStatus(GridStatus::Active);
    }
    m_reserveIsMiniInteriorSetPosition = false;
    m_reserveMiniInteriorTargetIndex = -1;
}

// Moves the piece to a given tile at once, without a drag. Unlike a drop it counts the free cells
// itself, so it needs no preview first.
void GridManager::SelectGridAction(int index_list) {
    if (HomeDecoEditData::isRot && HomeDecoEditData::isEnterDecoCursor) return;
    HomeDecoEditData::isScreenDrag = false;
    ClearHighlights();
    FlushLights();
    // Frees the piece's own cells before they are counted, so that it can shift by a single tile
    // and overlap its old place.
    ResetGridStatusActive();
    if (!m_TargetActicle) return;
    const int sizeX = m_TargetActicle->sizeX;
    const int sizeY = m_TargetActicle->sizeY;
    const int full = sizeX * sizeY;
    const int n = SelectSpaceCount(index_list, sizeX, sizeY);
    Tile* anchor = GetTargetTile(index_list).Get();
    if (n > 0 && anchor != nullptr) {
        m_isMiniInteriorSetPosition = true;
        m_isPossibleSet = n == full;
        MiniInteriorManager::OptimumSiblingIndexSort();
        Reserve(*anchor);
    } else {
        m_isMiniInteriorSetPosition = false;
    }
    if (anchor == nullptr) return;
    MiniInteriorManager::OptimumSiblingIndexSort();
    // Occupies the spot pointed at.
    if (!m_isMiniInteriorSetPosition) {
        host::Log::Info("置けない");
        return;
    }
    const GridStatus status = m_isPossibleSet ? GridStatus::Inactive : GridStatus::InPossible;
    ForFreeFootprint(*anchor, sizeX, sizeY, [status](Tile& t) { t.SetGridStatus(status); });
    if (anchor->gridStatus() == GridStatus::Active) anchor->SetGridStatus(status);
    Reserve(*anchor);
    m_TargetActicle->gridIndexId = index_list;
    // The drawing order depends on the tile, so it is taken anew from the index just stored.
    m_TargetActicle->gameObject().SetSiblingIndex(MiniInteriorManager::GetOptimumSiblingIndex(index_list));
    PlaceAtAnchor(*anchor, m_TargetActicle->gridType() == GridType::Wall, true, sizeX, sizeY);
}

// Looks for the first anchor with room for the whole footprint and reserves it for the target. On
// failure neither tiles nor target have been changed, so the caller can simply drop the piece.
bool GridManager::TemporaryMiniInterior(int SizeX, int SizeY, GridType grid_target) {
    const bool floorKind = grid_target == GridType::Floor || grid_target == GridType::FurnitureFloor;
    const int count = static_cast<int>(m_gridTiles.size());
    const std::uint32_t fits = FittingTypes(grid_target);
    EnsureCellIndex();
    Tile* anchor = nullptr;
    for (int i = 0; i < count && anchor == nullptr; ++i) {
        // Floor kinds try the tiles in the order of setTargetIndex for the first kTableSize steps
        // and go on in list order after that; other kinds use list order throughout.
        const int candidate = floorKind && i < kTableSize ? setTargetIndex[static_cast<std::size_t>(i)] : i;
        // A table entry can lie beyond a shorter tile list and is then passed over.
        if (candidate >= count) continue;
        const std::uint32_t type = tileTypes_[static_cast<std::size_t>(candidate)];
        if (type >= kNoTileType || (fits >> type & 1u) == 0) continue;
        Tile* tile = m_gridTiles[static_cast<std::size_t>(candidate)].Get();
        if (tile != nullptr && IsFootprintFree(*tile, SizeX, SizeY)) anchor = tile;
    }
    if (anchor == nullptr || !m_TargetActicle) return false;
    ForFreeFootprint(*anchor, SizeX, SizeY, [](Tile& t) { t.SetReserveGridStatus(GridStatus::Inactive); });
    anchor->SetReserveGridStatus(GridStatus::Inactive);
    Reserve(*anchor);
    m_isPossibleSet = true;
    m_TargetActicle->gridIndexId = anchor->GetIndexTiles();
    MiniInteriorManager::OptimumSiblingIndexSort();
    PlaceAtAnchor(*anchor, m_TargetActicle->gridType() == GridType::Wall, true, SizeX, SizeY);
    return true;
}

// Asks whether a piece would fit somewhere without needing a target or reserving anything. It goes
// by list order, so the spot it finds need not be the one TemporaryMiniInterior takes.
bool GridManager::IsMiniInteriorCreateGrid(GridType obj_gridtype, int SizeX, int SizeY) const {
    for (const auto& ref : m_gridTiles) {
        const Tile* tile = ref.Get();
        if (tile != nullptr && IsGridTypeMiniInterior(tile->GridTileType(), obj_gridtype) &&
            IsFootprintFree(*tile, SizeX, SizeY))
            return true;
    }
    return false;
}

// The result has two meanings. For floors and furniture tops it is a fixed shift to add to the
// anchor, for walls the middle of the footprint in the room. PlaceAtAnchor treats them
// accordingly.
host::Vector2 GridManager::MiniInteriorOffSet(int target_grid_size_x, int target_grid_size_y, GridType target_type,
                                              const host::Ref<MiniInteriorController>& miniinterior_obj) {
    if (IsFloorTile(target_type) || IsFurnitureTopTile(target_type))
        return {0, HomeDecoEditData::INTERIOR_COMMON_OFFSET};
    if (!IsWallTile(target_type) || !miniinterior_obj) return {0, 0};
    // Pieces on a left wall half are shown mirrored. The sprite is fetched only when the side
    // changes, so moving along the same half starts no new load.
    const bool mirrored = target_type == GridType::Wall1Left || target_type == GridType::Wall2Left;
    if (miniinterior_obj->Reverse() != mirrored) {
        miniinterior_obj->SetReverse(mirrored);
        host::Forget(MiniInteriorData::GetMiniInteriorSprite(miniinterior_obj->miniInteriorId, mirrored,
                                                             miniinterior_obj, DestroyToken()));
    }
    if (!miniinterior_obj) return {0, 0};
    const Tile* anchor = GetTargetTile(miniinterior_obj->gridIndexId).Get();
    if (anchor == nullptr) return {0, 0};
    // The opposite corner lies size minus one away: 3 by 2 cells at (4, 1) end at (6, 2). With the
    // anchor at (100, 200) and that corner at (180, 240), the middle is (140, 220).
    const Tile* far = GetSearchSizeGridTile(anchor->IndexX() + target_grid_size_x - 1,
                                            anchor->IndexY() + target_grid_size_y - 1, anchor->GridTileType())
                          .Get();
    if (far == nullptr) return {0, 0};
    return (anchor->Position() + far->Position()) * 0.5f;
}

// Reserves the footprint for the sizes passed in and returns the anchor's position without moving
// the piece. It frees no earlier cells, so a reservation still held has to be given back first or
// it counts against the new one.
host::Vector2 GridManager::RotationOperationMiniInterior(int index_grid, bool drop, int SizeX, int SizeY) {
    (void)drop;
    Tile* anchor = GetTargetTile(index_grid).Get();
    if (index_grid < 0 || anchor == nullptr) return TargetPosition();
    const int n = SelectSpaceCount(index_grid, SizeX, SizeY);
    if (n == 0) {
        // With no free cell at all nothing is held, so Update can't confirm the piece until
        // another spot is reserved.
        m_reserveIsMiniInteriorSetPosition = false;
        return TargetPosition();
    }
    m_isPossibleSet = n == SizeX * SizeY;
    const GridStatus status = m_isPossibleSet ? GridStatus::Inactive : GridStatus::InPossible;
    m_reserveIsMiniInteriorSetPosition = true;
    ForFreeFootprint(*anchor, SizeX, SizeY, [status](Tile& t) { t.SetReserveGridStatus(status); });
    if (anchor->gridStatus() == GridStatus::Active) anchor->SetReserveGridStatus(status);
    Reserve(*anchor);
    SoundManager::PlaySe(SoundManager::WameloSE::AccessoryRotate);
    return anchor->Position();
}

// Occupies cells without a target or a reservation. It is all or nothing: if a single cell is
// missing or taken, no tile is marked.
host::Vector2 GridManager::MiniInteriorTargetGridSet(int SizeX, int SizeY, int target_index) {
    Tile* anchor = GetTargetTile(target_index).Get();
    if (anchor == nullptr || !IsFootprintFree(*anchor, SizeX, SizeY)) {
        host::Log::Error(std::to_string(SizeX) + "Y" + std::to_string(SizeY) + "←サイズ" + std::to_string(target_index));
        return {0, 0};
    }
    ForFreeFootprint(*anchor, SizeX, SizeY, [](Tile& t) { t.SetGridStatus(GridStatus::Inactive); });
    anchor->SetGridStatus(GridStatus::Inactive);
    return anchor->Position();
}

// Makes the reserved spot permanent. Update calls it only with a reservation on which the piece
// fits, which is why the cells are marked Inactive without another test.
void GridManager::MiniInteriorSetComplete() {
    host::Log::Info("設置完了処理");
    if (!m_TargetActicle) return;
    if (Tile* anchor = GetTargetTile(m_TargetActicle->gridIndexId).Get()) {
        const int sizeX = m_TargetActicle->sizeX;
        const int sizeY = m_TargetActicle->sizeY;
        ForFreeFootprint(*anchor, sizeX, sizeY, [](Tile& t) { t.SetGridStatus(GridStatus::Inactive); });
        anchor->SetGridStatus(GridStatus::Inactive);
    }
    // From here on ResetGridStatusActive has nothing to undo, so the cells stay taken after the
    // session ends. The index is left alone because the lines below still read it.
    m_reserveIsMiniInteriorSetPosition = false;
    m_TargetActicle->gridIndexId = m_reserveMiniInteriorTargetIndex;
    if (const Tile* anchor = GetTargetTile(m_reserveMiniInteriorTargetIndex).Get()) {
        // The parent depends on the tile as well as on the kind, so a piece moved from the floor
        // onto furniture changes its parent here.
        const auto root = MiniInteriorManager::GetTargetRoot(m_TargetActicle->gridType(), anchor->GridTileType(),
                                                             anchor->IndexX(), anchor->IndexY());
        if (root) host::RectTransform::Of(m_TargetActicle->gameObject())->SetParent(root, true);
    }
    MiniInteriorManager::OptimumSiblingIndexSort();
}

void GridManager::ActiveMiniInteriorDelete() {
    if (!m_TargetActicle) return;
    // Goes first, while the piece can still give its size and the reservation is intact.
    ResetGridStatusActive();
    m_TargetActicle->m_active = false;
    TargetGridTypeSetActive(m_TargetActicle->gridType(), false);
    m_reserveIsMiniInteriorSetPosition = false;
    m_reserveMiniInteriorTargetIndex = -1;
    MiniInteriorManager::DeleteTargetIndexList(m_TargetActicle);
    host::Destroy(m_TargetActicle->GameObjectRef());
    HomeDecoEditData::MoveModeActive = false;
    m_TargetActicle.Reset();
}

void GridManager::OnRemoveClick() {
    DecoDataRepository::Instance().homeDecoMode = HomeDecoMode::View;
    ShowMoveControls(false);
    SetChangeButtons(true);
    // Closes the session completely, flag and target included, so the next Update finds nothing
    // left to end.
    ActiveMiniInteriorDelete();
}

// Counts the free cells of a footprint without lighting them. The result runs from 0 to the
// product of both sizes, and callers compare it with that product to tell a full fit from a
// partial one.
int GridManager::SelectSpaceCount(int target_index, int grid_size_x, int grid_size_y) const {
    const Tile* anchor = GetTargetTile(target_index).Get();
    if (anchor == nullptr) return 0;
    int n = 0;
    for (int i = 0; i < grid_size_x; ++i)
        for (int j = 0; j < grid_size_y; ++j)
            if (IsFree(anchor->GridTileType(), anchor->IndexX() + i, anchor->IndexY() + j)) ++n;
    return n;
}

int GridManager::SelectSpaceHighLight(int target_index, int grid_size_x, int grid_size_y, GridType target_type) {
    const int n = LightFootprint(target_index, grid_size_x, grid_size_y, target_type);
    FlushLights();
    return n;
}

// Lights the free cells and returns how many there are, leaving the flush to the caller.
int GridManager::LightFootprint(int target_index, int grid_size_x, int grid_size_y, GridType target_type) {
    Tile* anchor = GetTargetTile(target_index).Get();
    if (anchor == nullptr) return 0;
    const bool top = IsFurnitureTopTile(target_type);
    int n = 0;
    for (int i = 0; i < grid_size_x; ++i) {
        for (int j = 0; j < grid_size_y; ++j) {
            const int index = SearchSizeGrid(anchor->IndexX() + i, anchor->IndexY() + j, target_type, GridStatus::Active);
            if (index < 0) continue;
            Tile& cell = *m_gridTiles[static_cast<std::size_t>(index)];
            // On furniture tops only cells at the anchor's height count, so a piece can't bridge
            // two levels. With heights 3, 3 and 5, a 3 by 1 piece on the first cell gets 2 and
            // doesn't fit.
            if (top && cell.Height() != anchor->Height()) continue;
            Light(cell, true);
            ++n;
        }
    }
    // The anchor is lit even if it is taken, to show where the piece points, but that adds nothing
    // to the count.
    Light(*anchor, true);
    return n;
}

// --- Spot queries ----------------------------------------------------------------------

const std::vector<host::Ref<Tile>>* GridManager::GetGridActiveStatusRandom() {
    m_randomIndexList.clear();
    m_randomPosList.clear();
    for (std::size_t i = 0; i < m_gridTiles.size(); ++i) {
        const Tile* t = m_gridTiles[i].Get();
        if (t == nullptr || t->gridStatus() != GridStatus::Active) continue;
        const int x = t->IndexX();
        const int y = t->IndexY();
        // Limits the draw to parts of the floor: on Floor1 column 0 and the corner from cell (8,
        // 9) up, on Floor2 rows 1, 2 and those from 8 up.
        const bool candidate = (t->GridTileType() == GridType::Floor1 && (x == 0 || (x > 7 && y > 8))) ||
                               (t->GridTileType() == GridType::Floor2 && (y == 1 || y == 2 || y > 7));
        if (candidate) m_randomIndexList.push_back(static_cast<int>(i));
    }
    if (m_randomIndexList.empty()) return nullptr;
    while (m_randomPosList.size() < 4 && !m_randomIndexList.empty()) {
        const int drawn = host::Random::Range(0, static_cast<int>(m_randomIndexList.size()));
        const auto& tile = m_gridTiles[static_cast<std::size_t>(m_randomIndexList[static_cast<std::size_t>(drawn)])];
        // Each candidate is drawn at most once, so the loop ends even if too few pass the distance
        // test. The tile reference points into m_gridTiles and survives the erase.
        m_randomIndexList.erase(m_randomIndexList.begin() + drawn);
        bool nearChosen = false;
        for (const auto& chosen : m_randomPosList) {
            const int dx = chosen->IndexX() - tile->IndexX();
            const int dy = chosen->IndexY() - tile->IndexY();
            // Rejects the eight cells around a chosen one, and the cell itself: after (8, 9), the
            // cell (9, 10) is too near but (10, 9) is not.
            if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) nearChosen = true;
        }
        if (!nearChosen) m_randomPosList.push_back(tile);
    }
    return &m_randomPosList;
}

// Works like the query above and shares its lists, but takes tiles by status alone and allows
// neighbouring spots.
const std::vector<host::Ref<Tile>>* GridManager::GetGridMiniAnimalStatus() {
    m_randomIndexList.clear();
    m_randomPosList.clear();
    for (std::size_t i = 0; i < m_gridTiles.size(); ++i) {
        const Tile* t = m_gridTiles[i].Get();
        if (t != nullptr && t->gridStatus() == GridStatus::MiniAnimalSpace) m_randomIndexList.push_back(static_cast<int>(i));
    }
    if (m_randomIndexList.empty()) return nullptr;
    while (m_randomPosList.size() < 4 && !m_randomIndexList.empty()) {
        const int drawn = host::Random::Range(0, static_cast<int>(m_randomIndexList.size()));
        m_randomPosList.push_back(m_gridTiles[static_cast<std::size_t>(m_randomIndexList[static_cast<std::size_t>(drawn)])]);
        m_randomIndexList.erase(m_randomIndexList.begin() + drawn);
    }
    return &m_randomPosList;
}

void GridManager::OpenNoSpaceDialog() { NoSpaceDialog::Open(); }

}  // namespace Wamelo
