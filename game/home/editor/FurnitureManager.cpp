/*
 * Keeps the room's furniture slots in step with the player's choices. Initialized counts owned
 * pieces per category and so decides which change buttons show; a button opens the list dialog
 * through a detached task. FurnitureUpdate takes a request from DecoDataRepository, starts the
 * sprite change, saves the preset and lays the swap area over the partner slot, where
 * OnClickChangeButton exchanges the pair. GridSetting moves accessory tiles through
 * GridManager::instance, so that manager must be awake and its tiles built first.
 */
#include "game/home/editor/FurnitureManager.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/editor/GridManager.h"
#include "game/home/editor/HomeDecoData.h"
#include "game/items/FurnitureListDialog.h"
#include "game/items/FurnitureListsController.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

std::shared_ptr<OpenApi::Model::FurnitureCategory> CategoryRow(std::int32_t id) {
    const auto rows = WameloMasterData::FurnitureCategory();
    for (const auto& row : *rows)
        if (row && row->Id() == id) return row;
    return nullptr;
}

// Takes both arguments by value because the coroutine can go on after OpenFurnitureItems has
// returned. Exceptions are logged here since the caller forgets the task and has no place to catch
// them.
host::Task<void> OpenList(FurnitureType type, std::int32_t current) {
    try {
        auto create = DialogManager::Create<FurnitureListDialog>();
        host::Ref<FurnitureListDialog> dialog = co_await create;
        if (!dialog) co_return;
        const auto category = CategoryRow(static_cast<std::int32_t>(type));
        if (auto controller = dialog->ListsController()) {
            if (category)
                controller->SetFurniture(category, current);
            else
                host::Log::Warning("No furniture category " + std::to_string(static_cast<int>(type)));
        }
        dialog->SetTitle(static_cast<std::int32_t>(type));
    } catch (const std::exception& e) {
        host::Log::Error(std::string("The furniture list could not open: ") + e.what());
    }
}

}  // namespace

void FurnitureObject::SetFurniture(host::SpritePtr image) {
    if (!m_image) return;
    m_image->SetSprite(image);
    m_image->SetEnabled(image != nullptr);
}

void FurnitureObject::SetActiveChangeButton(bool show) {
    if (m_changeButton) m_changeButton->gameObject().SetActive(show);
}

void FurnitureObject::SetTexture(host::TexturePtr texture) {
    // Setting the texture already held must not release it, as the slot goes on using it.
    // OnDestroy passes null, which releases the last one.
    if (m_texture && m_texture != texture) host::Addressables::Release(m_texture);
    m_texture = std::move(texture);
}

void FurnitureObject::OpenFurnitureItems() { host::Forget(OpenList(furnitureType, m_furnitureId)); }

// The pairing works both ways: Wall1 gives Wall2 and Wall2 gives Wall1. OnClickChangeButton relies
// on this to go back and forth, so a new pair needs both cases here and sizes in SwapAreaSize.
std::optional<FurnitureType> FurnitureManager::SymmetryOf(FurnitureType type) {
    switch (type) {
        case FurnitureType::Wall1: return FurnitureType::Wall2;
        case FurnitureType::Wall2: return FurnitureType::Wall1;
        case FurnitureType::Floor1: return FurnitureType::Floor2;
        case FurnitureType::Floor2: return FurnitureType::Floor1;
        case FurnitureType::DoorFrame1: return FurnitureType::DoorFrame2;
        case FurnitureType::DoorFrame2: return FurnitureType::DoorFrame1;
        default: return std::nullopt;
    }
}

std::optional<host::Vector2> FurnitureManager::SwapAreaSize(FurnitureType type) {
    switch (type) {
        case FurnitureType::Wall1: return host::Vector2{1080, 880};
        case FurnitureType::Wall2: return host::Vector2{1080, 1060};
        case FurnitureType::Floor1: return host::Vector2{1080, 940};
        case FurnitureType::Floor2: return host::Vector2{1080, 460};
        case FurnitureType::DoorFrame1:
        case FurnitureType::DoorFrame2: return host::Vector2{180, 330};
        default: return std::nullopt;
    }
}

// The ids are positions in GridManager's tile list, so they hold only while the authored grids
// produce the same tile order. Both possible results are static, so the returned reference stays
// valid.
const std::vector<int>& FurnitureManager::OnGridIndexes(FurnitureType type) {
    static const std::map<FurnitureType, std::vector<int>> table = {
        {FurnitureType::FirePlace1, {946, 947, 948}},  {FurnitureType::Window1, {949, 950, 951, 952}},
        {FurnitureType::BigShelf1, {953, 954, 955}},   {FurnitureType::NightTable2, {956}},
        {FurnitureType::SmalShelf2, {957, 958}},       {FurnitureType::Chest2, {959, 960, 961}},
        {FurnitureType::DeskChair2, {962, 963, 964}},
    };
    static const std::vector<int> none;
    const auto it = table.find(type);
    return it == table.end() ? none : it->second;
}

void FurnitureManager::Initialized() {
    // Starting from fresh counts keeps a second call from counting the same records twice.
    m_categoryCount = InitialCounts();
    if (const auto& user = APIItemManager::UserData()) {
        const auto owned = user->UserFurniture();
        const auto rows = WameloMasterData::Furniture();
        if (owned) {
            for (const auto& record : *owned) {
                if (!record) continue;
                for (const auto& row : *rows) {
                    if (!row || row->Id() != record->FurnitureId()) continue;
                    // Two owned records whose rows have category 11 bring entry 11 to 2. Ids
                    // outside 0 to 22 are skipped, as they would index past the array.
                    const int category = row->CategoryId();
                    if (category >= 0 && category < kCategoryCount) ++m_categoryCount[static_cast<std::size_t>(category)];
                    break;
                }
            }
        }
    }
    SetChangeButtonsActive(true);
}

void FurnitureManager::SetChangeButtonsActive(bool show) {
    // Runs from 1 to 21, which leaves out None and Roof. A category below the threshold is
    // skipped, not hidden, so its button keeps the state it had.
    for (int category = 1; category < kCategoryCount - 1; ++category) {
        if (m_categoryCount[static_cast<std::size_t>(category)] < CHANGE_BUTTON_VIEW) continue;
        if (auto slot = GetFurniture(static_cast<FurnitureType>(category))) slot->SetActiveChangeButton(show);
    }
}

host::Ref<FurnitureObject> FurnitureManager::GetFurniture(FurnitureType type) const {
    for (const auto& slot : m_FurnitureObject)
        if (slot && slot->furnitureType == type) return slot;
    return {};
}

void FurnitureManager::FurnitureUpdate() {
    auto& board = DecoDataRepository::Instance();
    if (!board.furnitureChangeFlg) return;
    // Cleared before the work so that one request is applied once, not again on the next call.
    board.furnitureChangeFlg = false;
    const FurnitureType type = board.targetFurnitureType;
    const std::int32_t id = board.furnitureImageId;
    if (!m_decoPresetMngr) return;
    // The sprite change runs detached; the preset is saved without waiting for it.
    host::Forget(m_decoPresetMngr->GetFurnitureSprite(type, id, GetFurniture(type)));
    m_decoPresetMngr->TargetFurniturePresetSave(type, id);
    if (const auto partner = SymmetryOf(type)) {
        const auto name = FurnitureTypeName(type);
        host::Log::Info("移動先" + std::string(name ? *name : ""));
        SetChangeArea(*partner);
    }
}

void FurnitureManager::OnClickChangeButton() {
    auto& board = DecoDataRepository::Instance();
    const FurnitureType type = board.targetFurnitureType;
    const auto partner = SymmetryOf(type);
    if (!partner) return;
    if (m_decoPresetMngr) m_decoPresetMngr->SymmetryFurnitureChange(type);
    // With Wall1 as target, the area moves over Wall1 and the target becomes Wall2. The area thus
    // still covers the target's partner, and the next click starts from Wall2.
    SetChangeArea(type);
    board.targetFurnitureType = *partner;
}

void FurnitureManager::SetChangeArea(FurnitureType type) {
    const auto slot = GetFurniture(type);
    const auto size = SwapAreaSize(type);
    if (!m_changeArea || !slot || !size) return;
    m_changeArea->SetPosition(host::RectTransform::Of(slot->gameObject())->position());
    m_changeArea->SetSizeDelta(*size);
}

void FurnitureManager::GridSetting() {
    for (const FurnitureType type :
         {FurnitureType::NightTable2, FurnitureType::SmalShelf2, FurnitureType::Chest2, FurnitureType::FirePlace1,
          FurnitureType::BigShelf1, FurnitureType::Window1, FurnitureType::DeskChair2})
        TargetGridSetting(type);
}

void FurnitureManager::TargetGridSetting(FurnitureType type) {
    if (!m_decoPresetMngr) return;
    const auto data = m_decoPresetMngr->GetFurnitureOnGridOffSet(type);
    const auto slot = GetFurniture(type);
    auto grid = GridManager::instance;
    if (!data || !slot || !grid) return;
    const host::Vector2 at = host::RectTransform::Of(slot->gameObject())->position();
    const auto& tiles = OnGridIndexes(type);
    // A piece with fewer offsets than its slot has tiles leaves the rest where they are.
    const std::size_t n = std::min({tiles.size(), data->targetOffSetPos.size(), data->heights.size()});
    // With 3 tiles, 2 offsets and 3 heights n is 2, and the third tile is not moved.
    for (std::size_t k = 0; k < n; ++k) {
        const Vector3& offset = data->targetOffSetPos[k];
        // Each tile starts from the slot's position and is then shifted by its own offset, so
        // repeated calls don't add up. Tile k pairs with offset k and height k.
        grid->TileSetPosition(tiles[k], at, {offset.x, offset.y}, data->heights[k]);
    }
}

}  // namespace Wamelo
