/*
 * Creates, replaces, orders and removes the accessories of the room, with its state held in
 * statics. SetRoot comes first, since it supplies the parents that later calls attach to. A new
 * piece goes through Create and is handed to GridManager as the moving one; a stored piece goes
 * through PresetCreate straight onto its tiles; RotationChangeImage swaps a piece for its other
 * picture. All three enter the piece in miniInteriorList, which the sorting and deleting methods
 * walk. Sorting looks up the tile from gridIndexId and passes over entries without a live object
 * or tile.
 */
#include "game/home/editor/MiniInteriorManager.h"

#include <algorithm>
#include <optional>

#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/editor/GridManager.h"
#include "game/home/editor/HomeDecoEditData.h"
#include "game/home/editor/MiniInteriorData.h"
#include "host/assets/Addressables.h"
#include "host/engine/Log.h"

namespace Wamelo {

std::vector<host::Ref<MiniInteriorController>> MiniInteriorManager::miniInteriorList;
host::Ref<host::GameObject> MiniInteriorManager::_miniInteriorParentLayer0;
host::Ref<host::GameObject> MiniInteriorManager::_miniInteriorParentLayer1;
host::Ref<host::GameObject> MiniInteriorManager::_miniInteriorParentWall;
host::Ref<host::GameObject> MiniInteriorManager::_miniInteriorActiveRoot;
host::Ref<host::GameObject> MiniInteriorManager::_furnitureOnInteriorRoot;
std::vector<MiniInteriorManager::SortData> MiniInteriorManager::m_sortDataList;

namespace {

struct Anchor {
    int x = 0;
    int y = 0;
    GridType type = GridType::Floor1;
};

// The anchor tile of a placed accessory; none for a dead entry or one not on a tile.
std::optional<Anchor> AnchorOf(const host::Ref<MiniInteriorController>& accessory, GridManager* manager) {
    const MiniInteriorController* a = accessory.Get();
    if (a == nullptr || manager == nullptr) return std::nullopt;
    const Tile* tile = manager->GetTargetTile(a->gridIndexId).Get();
    if (tile == nullptr) return std::nullopt;
    return Anchor{tile->IndexX(), tile->IndexY(), tile->GridTileType()};
}

int SiblingIndexOf(const MiniInteriorController& accessory) { return accessory.gameObject().SiblingIndex(); }

std::shared_ptr<OpenApi::Model::AccessoryConfig> ConfigRow(std::int32_t id) {
    const auto configs = WameloMasterData::AccessoryConfig();
    for (const auto& row : *configs)
        if (row && row->Id() == id) return row;
    return nullptr;
}

const char* TemplateFor(GridType objType) {
    return objType == GridType::Wall ? MiniInteriorManager::INTERIOR_WALL_PATH
                                     : MiniInteriorManager::INTERIOR_FLOOR_PATH;
}

}  // namespace

// Forgets the listed pieces without destroying their objects, unlike ResetList; the new parents
// start with an empty list.
void MiniInteriorManager::SetRoot(host::Ref<host::GameObject> layer0, host::Ref<host::GameObject> layer1,
                                  host::Ref<host::GameObject> wall, host::Ref<host::GameObject> active,
                                  host::Ref<host::GameObject> furnitureTop) {
    miniInteriorList.clear();
    _miniInteriorParentLayer0 = std::move(layer0);
    _miniInteriorParentLayer1 = std::move(layer1);
    _miniInteriorParentWall = std::move(wall);
    _miniInteriorActiveRoot = std::move(active);
    _furnitureOnInteriorRoot = std::move(furnitureTop);
}

// Picks the parent by object type first and tile second. A wall piece ignores the tile, and a type
// other than Wall, Floor or FurnitureFloor goes to layer 1. For floor pieces a furniture top is
// tested before the split of Floor1 and Floor2 between the two layers; a tile of another type
// falls to layer 0.
host::Ref<host::GameObject> MiniInteriorManager::GetTargetRoot(GridType objType, GridType tileType, int x, int y) {
    if (objType == GridType::Wall) return _miniInteriorParentWall;
    if (objType != GridType::Floor && objType != GridType::FurnitureFloor) return _miniInteriorParentLayer1;
    if (IsFurnitureTopTile(tileType)) return _furnitureOnInteriorRoot;
    if (tileType == GridType::Floor2) {
        // Two areas lead to layer 1: the rows up to the unconditional y, whatever x is, and the
        // corner bounded by both line values. The bounds are inclusive.
        const bool front = y <= OBJ_PARENT_SET__FLOOR2_UNCONDITIONAL_Y ||
                           (x <= OBJ_PARENT_SET__FLOOR2_LINE_X && y <= OBJ_PARENT_SET__FLOOR2_LINE_Y);
        return front ? _miniInteriorParentLayer1 : _miniInteriorParentLayer0;
    }
    if (tileType == GridType::Floor1) {
        const bool front = x <= OBJ_PARENT_SET__FLOOR1_UNCONDITIONAL_X ||
                           (x <= OBJ_PARENT_SET__FLOOR1_LINE_X && y <= OBJ_PARENT_SET__FLOOR1_LINE_Y);
        return front ? _miniInteriorParentLayer1 : _miniInteriorParentLayer0;
    }
    return _miniInteriorParentLayer0;
}

void MiniInteriorManager::SetMiniInteriorList(host::Ref<MiniInteriorController> controller) {
    miniInteriorList.push_back(std::move(controller));
}

void MiniInteriorManager::DeleteTargetIndexList(const host::Ref<MiniInteriorController>& controller) {
    const auto it = std::find(miniInteriorList.begin(), miniInteriorList.end(), controller);
    if (it != miniInteriorList.end()) miniInteriorList.erase(it);
}

// Numbers the pieces from the largest anchor to the smallest, by x and then by distance from the
// origin. Anchors (3,0), (1,4) and (1,2) get sibling indices 0, 1 and 2. Without a GridManager no
// index changes.
void MiniInteriorManager::OptimumSiblingIndexSort() {
    if (miniInteriorList.empty()) return;
    GridManager* manager = GridManager::instance.Get();
    m_sortDataList.clear();
    for (const auto& accessory : miniInteriorList) {
        if (const auto anchor = AnchorOf(accessory, manager))
            m_sortDataList.push_back({static_cast<float>(anchor->x), static_cast<float>(anchor->y), anchor->type});
    }
    std::stable_sort(m_sortDataList.begin(), m_sortDataList.end(), [](const SortData& a, const SortData& b) {
        if (a.tempGridX != b.tempGridX) return a.tempGridX < b.tempGridX;
        return a.tempGridX * a.tempGridX + a.tempGridY * a.tempGridY <
               b.tempGridX * b.tempGridX + b.tempGridY * b.tempGridY;
    });
    int sibling = 0;
    for (auto entry = m_sortDataList.rbegin(); entry != m_sortDataList.rend(); ++entry) {
        // A sort entry holds coordinates and type but no piece, so the piece is found again by
        // comparing all three.
        for (const auto& accessory : miniInteriorList) {
            const auto anchor = AnchorOf(accessory, manager);
            if (!anchor || static_cast<float>(anchor->x) != entry->tempGridX ||
                static_cast<float>(anchor->y) != entry->tempGridY || anchor->type != entry->isGridAct)
                continue;
            accessory->gameObject().SetSiblingIndex(sibling);
            break;
        }
        ++sibling;
    }
}

// Finds the index for a piece at the tile gridIndex from the nearest piece of the same tile type
// whose x and y are both no larger. Since OptimumSiblingIndexSort gives smaller anchors higher
// indices, the piece belongs just below that one. The answer is -1 for index -1, a missing
// GridManager or a missing tile.
int MiniInteriorManager::GetOptimumSiblingIndex(int gridIndex) {
    if (gridIndex == -1) return -1;
    GridManager* manager = GridManager::instance.Get();
    if (manager == nullptr) return -1;
    const Tile* target = manager->GetTargetTile(gridIndex).Get();
    if (target == nullptr) return -1;
    const int x = target->IndexX();
    const int y = target->IndexY();
    int s = -1;
    std::optional<Anchor> best;
    int bestSibling = 0;
    for (const auto& accessory : miniInteriorList) {
        const auto anchor = AnchorOf(accessory, manager);
        if (!anchor) continue;
        if (anchor->x == x && anchor->y == y) {
            s = SiblingIndexOf(*accessory);
            continue;
        }
        if (anchor->type != target->GridTileType() || anchor->x > x || anchor->y > y) continue;
        // Largest x first, then largest y: for a target at (3,3), (2,1) beats (1,3) and (2,3)
        // beats both.
        if (!best || anchor->x > best->x || (anchor->x == best->x && anchor->y > best->y)) {
            best = anchor;
            bestSibling = SiblingIndexOf(*accessory);
        }
    }
    if (!best) return static_cast<int>(miniInteriorList.size());
    // Taking a piece out from below moves the ones above it down by one. With bestSibling 4, an
    // own index of 1 gives 3 and one of 5 gives 4; a bestSibling of 0 stays 0 and does not become
    // -1.
    return (s < bestSibling && bestSibling > 0) ? bestSibling - 1 : bestSibling;
}

// Loads the picture, leaves it on the DecoDataRepository board and lets Create build the piece
// from there. Create takes the id from the board as well, so board.interiorId must name the same
// accessory as id.
host::Task<void> MiniInteriorManager::CreateMiniInteriorSprite(std::int32_t id, host::CancellationToken cancel) {
    const auto row = ConfigRow(id);
    if (!row) {
        host::Log::Error("No accessory configuration for " + std::to_string(id));
        co_return;
    }
    const auto objType = static_cast<GridType>(row->GridType());
    bool fits = false;
    if (auto manager = GridManager::instance) fits = manager->IsMiniInteriorCreateGrid(objType, row->Sizex(), row->Sizey());
    host::SpritePtr picture = co_await ResourceLoader::LoadSpriteHouseAccessory(
        id, !fits, ResourceLoader::Section::Subscene_HomeDeco, cancel);
    // A picture that arrives after cancellation is not put on the board, so it cannot replace what
    // a later request left there.
    if (cancel.IsCancellationRequested() || !picture) co_return;
    DecoDataRepository::Instance().image = std::move(picture);
    co_await Create();
}

// Builds the piece to be moved from the id and picture on the board. It hangs under the active
// root rather than under a layer, because it has no tile yet.
host::Task<void> MiniInteriorManager::Create() {
    auto& board = DecoDataRepository::Instance();
    const auto row = ConfigRow(board.interiorId);
    if (!row) {
        host::Log::Error("No accessory configuration for " + std::to_string(board.interiorId));
        co_return;
    }
    const auto objType = static_cast<GridType>(row->GridType());
    bool fits = false;
    if (auto manager = GridManager::instance) fits = manager->IsMiniInteriorCreateGrid(objType, row->Sizex(), row->Sizey());
    const bool mirrored = objType != GridType::Wall && !fits;
    host::Ref<host::GameObject> object =
        co_await host::Addressables::InstantiateAsync(TemplateFor(objType), _miniInteriorActiveRoot);
    auto controller = object ? object->GetComponent<MiniInteriorController>() : host::Ref<MiniInteriorController>();
    if (!controller) {
        host::Log::Error(std::string("No accessory on the template ") + TemplateFor(objType));
        if (object) host::Destroy(object);
        co_return;
    }
    SetMiniInteriorList(controller);
    controller->Initialized(static_cast<float>(row->Sizex()), static_cast<float>(row->Sizey()),
                            static_cast<float>(row->Sizez()));
    controller->SetSprite(board.image);
    controller->miniInteriorId = board.interiorId;
    controller->SetReverse(mirrored);
    controller->m_gridType = objType;
    // An active piece can be mirrored by a tap and does not start a long press.
    controller->m_active = true;
    if (auto manager = GridManager::instance) manager->SetMiniInteriorObj(controller);
}

// Replaces old by a new object with the given picture under the same parent, carrying over mirror
// flag, tile, id and position check. Without a configuration or a usable template old stays in
// place, and isRot is cleared so that it can be mirrored again.
host::Task<void> MiniInteriorManager::RotationChangeImage(host::SpritePtr picture,
                                                          host::Ref<MiniInteriorController> old) {
    if (!old) co_return;
    const auto row = ConfigRow(old->miniInteriorId);
    if (!row) {
        HomeDecoEditData::isRot = false;
        co_return;
    }
    const auto objType = static_cast<GridType>(row->GridType());
    // A wall piece is swapped when its side of the wall changes at a drop: the spot reserved
    // there stays reserved, so it can still be set.
    if (objType != GridType::Wall)
        if (auto manager = GridManager::instance) manager->ResetGridStatusActive();
    host::Ref<host::GameObject> object =
        co_await host::Addressables::InstantiateAsync(TemplateFor(objType), old->gameObject().Parent());
    auto controller = object ? object->GetComponent<MiniInteriorController>() : host::Ref<MiniInteriorController>();
    // old is checked again because it may have been destroyed while the object was being made.
    if (!controller || !old) {
        if (object) host::Destroy(object);
        HomeDecoEditData::isRot = false;
        co_return;
    }
    controller->Initialized(static_cast<float>(row->Sizex()), static_cast<float>(row->Sizey()),
                            static_cast<float>(row->Sizez()));
    // Both pieces share one anchor, and the sort gives the index to the first match in the list,
    // so old has to leave the list before the sort.
    DeleteTargetIndexList(old);
    SetMiniInteriorList(controller);
    controller->SetSprite(std::move(picture));
    controller->SetReverse(old->Reverse());
    controller->m_gridType = old->m_gridType;
    controller->gridIndexId = old->gridIndexId;
    controller->miniInteriorId = old->miniInteriorId;
    controller->SetIsGoodPosition(old->IsGoodPosition());
    controller->m_active = true;
    // Needs the sizes and gridIndexId set above, from which it works out tile and offset.
    controller->RotPosSet();
    HomeDecoEditData::isRot = false;
    OptimumSiblingIndexSort();
    const auto oldRect = host::RectTransform::Of(old->gameObject());
    // Overrides what RotPosSet computed: the new piece appears exactly where the old one was, even
    // off its anchor tile.
    host::RectTransform::Of(controller->gameObject())->SetPosition(oldRect->position());
    if (auto manager = GridManager::instance) manager->SetMiniInteriorObj(controller);
    host::Destroy(old->GameObjectRef());
}

// Removes every piece anchored at the tile, not just the first. The search restarts after each
// erase, as the iterator is no longer valid then.
void MiniInteriorManager::DeleteTargetIndexMiniInterior(int gridIndex) {
    for (;;) {
        const auto it = std::find_if(miniInteriorList.begin(), miniInteriorList.end(),
                                     [gridIndex](const auto& a) { return a && a->gridIndexId == gridIndex; });
        if (it == miniInteriorList.end()) return;
        // Taken before the erase, and counted in the list as it now stands: matches at 1 and 3 are
        // reported as 1 and then 2.
        const int position = static_cast<int>(it - miniInteriorList.begin());
        if (auto presets = host::GameObject::FindObjectOfType<DecoPresetManager>()) presets->TargetMiniInteriorPresetDelete(position);
        host::Destroy((*it)->GameObjectRef());
        miniInteriorList.erase(it);
    }
}

// Destroys the pieces and empties the list; unlike DeleteTargetIndexMiniInterior it tells the
// preset manager nothing.
void MiniInteriorManager::ResetList() {
    for (const auto& accessory : miniInteriorList)
        if (accessory) host::Destroy(accessory->GameObjectRef());
    miniInteriorList.clear();
}

// Puts a stored piece back at its tile and answers true only when it stands there. A refused entry
// is logged and gives false before anything is reserved or made. The sibling order is left to
// OptimumSiblingIndexSort.
host::Task<bool> MiniInteriorManager::PresetCreate(MiniInteriorPresetData entry, host::SpritePtr picture,
                                                   host::CancellationToken cancel) {
    const std::string what = "Stored accessory " + std::to_string(entry.interiorType) + " at tile " +
                             std::to_string(entry.gridIndex);
    const auto row = ConfigRow(entry.interiorType);
    if (!row) {
        host::Log::Warning(what + " skipped: it has no configuration");
        co_return false;
    }
    const auto objType = static_cast<GridType>(row->GridType());
    const int sizeX = row->Sizex();
    const int sizeY = row->Sizey();
    auto manager = GridManager::instance;
    const Tile* tile = manager ? manager->GetTargetTile(entry.gridIndex).Get() : nullptr;
    // A missing GridManager leads here too, as tile is null then.
    if (tile == nullptr || !GridManager::IsGridTypeMiniInterior(tile->GridTileType(), objType)) {
        host::Log::Warning(what + " skipped: no such tile for it");
        co_return false;
    }
    if (!manager->IsFootprintFreeAt(entry.gridIndex, sizeX, sizeY)) {
        host::Log::Warning(what + " skipped: its tiles are taken");
        co_return false;
    }
    // The tiles are the accessory's from now on, also while its object is being made, so that
    // a later entry on the same tiles is refused.
    const host::Vector2 placed = manager->MiniInteriorTargetGridSet(sizeX, sizeY, entry.gridIndex);
    // The tile is read before the wait and not touched after it; only the copied type is used
    // later.
    const GridType tileType = tile->GridTileType();
    const auto root = GetTargetRoot(objType, tileType, tile->IndexX(), tile->IndexY());
    host::Ref<host::GameObject> object = co_await host::Addressables::InstantiateAsync(TemplateFor(objType), root);
    auto controller = object ? object->GetComponent<MiniInteriorController>() : host::Ref<MiniInteriorController>();
    if (cancel.IsCancellationRequested() || !controller || !GridManager::instance) {
        if (object) host::Destroy(object);
        if (!cancel.IsCancellationRequested()) host::Log::Warning(what + " skipped: its template has no accessory");
        co_return false;
    }
    controller->Initialized(static_cast<float>(sizeX), static_cast<float>(sizeY), static_cast<float>(row->Sizez()));
    controller->SetSprite(std::move(picture));
    controller->m_gridType = objType;
    controller->gridIndexId = entry.gridIndex;
    controller->SetReverse(entry.isReverse);
    controller->miniInteriorId = entry.interiorType;
    SetMiniInteriorList(controller);
    // The controller is passed along, so its size, type, tile and mirror flag are set before this
    // call.
    const host::Vector2 offset = manager->MiniInteriorOffSet(sizeX, sizeY, tileType, controller);
    if (!controller) co_return false;
    const auto rect = host::RectTransform::Of(controller->gameObject());
    // For a wall piece the offset is the full position and placed goes unused; other pieces start
    // from placed and add the offset to the anchored position that results.
    if (objType == GridType::Wall) {
        rect->SetPosition(offset);
    } else {
        rect->SetPosition(placed);
        rect->SetAnchoredPosition(rect->anchoredPosition() + offset);
    }
    co_return true;
}

// Orders characters and accessories together, so that a character can stand between two pieces.
// Characters are first moved under the parent that a floor piece on their tile would get; then
// both kinds of anchor go into one list, sorted and numbered as in OptimumSiblingIndexSort.
void MiniInteriorManager::AnimalOptimumSiblingIndexSort(const std::vector<host::Ref<Tile>>& target_tiles,
                                                        const std::vector<host::Ref<host::GameObject>>& character_list) {
    GridManager* manager = GridManager::instance.Get();
    std::size_t next = 0;
    for (const auto& character : character_list) {
        if (!character || !character->ActiveSelf()) continue;
        if (next >= target_tiles.size()) break;
        const Tile* tile = target_tiles[next++].Get();
        if (tile == nullptr) continue;
        if (const auto root = GetTargetRoot(GridType::Floor, tile->GridTileType(), tile->IndexX(), tile->IndexY()))
            host::RectTransform::Of(character)->SetParent(root, true);
    }
    m_sortDataList.clear();
    for (const auto& accessory : miniInteriorList)
        if (const auto anchor = AnchorOf(accessory, manager))
            m_sortDataList.push_back({static_cast<float>(anchor->x), static_cast<float>(anchor->y), anchor->type});
    for (const auto& tile : target_tiles)
        if (tile)
            m_sortDataList.push_back({static_cast<float>(tile->IndexX()), static_cast<float>(tile->IndexY()),
                                      tile->GridTileType()});
    std::stable_sort(m_sortDataList.begin(), m_sortDataList.end(), [](const SortData& a, const SortData& b) {
        if (a.tempGridX != b.tempGridX) return a.tempGridX < b.tempGridX;
        return a.tempGridX * a.tempGridX + a.tempGridY * a.tempGridY <
               b.tempGridX * b.tempGridX + b.tempGridY * b.tempGridY;
    });
    int sibling = 0;
    // The index advances in the loop header, so an entry that ends in the continue below uses one
    // up too.
    for (auto entry = m_sortDataList.rbegin(); entry != m_sortDataList.rend(); ++entry, ++sibling) {
        bool toCharacter = false;
        for (std::size_t k = 0; k < target_tiles.size(); ++k) {
            const Tile* tile = target_tiles[k].Get();
            if (tile == nullptr || static_cast<float>(tile->IndexX()) != entry->tempGridX ||
                static_cast<float>(tile->IndexY()) != entry->tempGridY || tile->GridTileType() != entry->isGridAct)
                continue;
            toCharacter = true;
            if (k < character_list.size() && character_list[k]) character_list[k]->SetSiblingIndex(sibling);
            break;
        }
        // The break above leaves only the tile loop; the flag keeps the accessory search from
        // running for an entry a tile has claimed.
        if (toCharacter) continue;
        for (const auto& accessory : miniInteriorList) {
            const auto anchor = AnchorOf(accessory, manager);
            if (!anchor || static_cast<float>(anchor->x) != entry->tempGridX ||
                static_cast<float>(anchor->y) != entry->tempGridY || anchor->type != entry->isGridAct)
                continue;
            accessory->gameObject().SetSiblingIndex(sibling);
            break;
        }
    }
}

// Lets go of the static references without destroying anything, so one test's pieces and parents
// do not reach the next.
void MiniInteriorManager::ResetForTests() {
    miniInteriorList.clear();
    m_sortDataList.clear();
    _miniInteriorParentLayer0.Reset();
    _miniInteriorParentLayer1.Reset();
    _miniInteriorParentWall.Reset();
    _miniInteriorActiveRoot.Reset();
    _furnitureOnInteriorRoot.Reset();
}

}  // namespace Wamelo
