#include "game/items/FurnitureListsController.h"

#include <exception>
#include <string>

#include "game/app/scenes/TextureExtensions.h"
#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

namespace {

constexpr int kColumns = 4;
constexpr float kCell = 220;

std::int32_t CategoryOf(std::int32_t furnitureId) {
    const auto rows = WameloMasterData::Furniture();
    for (const auto& row : *rows)
        if (row && row->Id() == furnitureId) return row->CategoryId();
    return -1;
}

}  // namespace

host::Task<void> FurnitureListsController::LoadIcon(host::Ref<FurnitureListsController> owner,
                                                    host::Ref<host::Image> image, std::int32_t furnitureId) {
    const std::string address = AssetAddressHelper::GetItemImageAddress(APIHelper::ItemCategory::Furniture, furnitureId);
    host::TexturePtr texture;
    try {
        auto load = host::Addressables::LoadTextureAsync(address);
        texture = co_await load;
    } catch (const std::exception& e) {
        host::Log::Warning("Furniture icon " + address + ": " + e.what());
    }
    if (!texture) co_return;
    if (!owner || !image) {
        host::Addressables::Release(texture);
        co_return;
    }
    owner->_textures.push_back(texture);
    image->SetSprite(TextureExtensions::ToSprite(texture));
}

void FurnitureListsController::SetFurniture(std::shared_ptr<OpenApi::Model::FurnitureCategory> category,
                                            std::int32_t id) {
    _loadCategory = std::move(category);
    _setFurnitureId = id;
    SortItemCategory();
}

void FurnitureListsController::SortItemCategory() {
    if (!_itemListParant || !_loadCategory) return;
    // The check mark may sit on a cell that goes.
    if (_checkMark) host::RectTransform::Of(_checkMark)->SetParent(_itemListParant, false);
    for (const auto& child : _itemListParant->Children())
        if (child != _checkMark) host::Destroy(child);
    const auto& user = APIItemManager::UserData();
    const auto owned = user ? user->UserFurniture() : nullptr;
    if (!owned) return;
    int n = 0;
    const host::Ref<FurnitureListsController> self(this);
    // Rows from the list's top edge.
    const float top = host::RectTransform::Of(_itemListParant)->sizeDelta().y;
    for (const auto& record : *owned) {
        if (!record || record->Quantity() <= 0 || CategoryOf(record->FurnitureId()) != _loadCategory->Id()) continue;
        const std::int32_t id = record->FurnitureId();
        const float x = static_cast<float>(n % kColumns) * kCell;
        const float y = top - static_cast<float>(n / kColumns + 1) * kCell;
        ++n;
        auto cell = host::CreateAt(_itemListParant, "Furniture" + std::to_string(id), {x, y, kCell - 20, kCell - 20});
        auto icon = cell->AddComponent<host::Image>();
        auto button = cell->AddComponent<host::Button>();
        const host::Ref<host::GameObject> cellRef = cell;
        button->onClick().AddListener([self, id, cellRef] {
            if (!self) return;
            SoundManager::PlaySe(SoundManager::WameloSE::Select);
            self->SetCheckMark(id, cellRef);
        });
        if (id == _setFurnitureId) SetCheckMark(id, cell);
        host::Forget(LoadIcon(self, icon, id));
    }
}

void FurnitureListsController::SetCheckMark(std::int32_t id, const host::Ref<host::GameObject>& target) {
    _setFurnitureId = id;
    if (!_checkMark || !target) return;
    auto rect = host::RectTransform::Of(_checkMark);
    rect->SetParent(target, false);
    rect->SetAnchoredPosition({0, 0});
}

void FurnitureListsController::PutFurniture() {
    if (!_loadCategory) return;
    auto& board = DecoDataRepository::Instance();
    board.furnitureImageId = _setFurnitureId;
    board.targetFurnitureType = static_cast<FurnitureType>(_loadCategory->Id());
    board.category = 2;
    board.homeDecoMode = HomeDecoMode::View;
}

void FurnitureListsController::OnDestroy() {
    for (const auto& texture : _textures) host::Addressables::Release(texture);
    _textures.clear();
}

}  // namespace Wamelo
