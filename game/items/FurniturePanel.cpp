/*
 * Shows one piece of furniture as a tappable cell whose icon is loaded in the background. Until
 * the icon has arrived the cell ignores taps; afterwards a tap reports the piece's id and the
 * cell's own object to the action the list has set. The panel owns the hold on its texture and
 * returns it on replacement or destruction.
 */
#include "game/items/FurniturePanel.h"

#include <exception>
#include <span>
#include <string>

#include "framework/core/Logger.h"
#include "game/app/scenes/TextureExtensions.h"
#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/sound/SoundManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

void FurniturePanel::SetView(const ItemPanelViewData& data) {
    // Lowered first, so a cell given new data does not answer taps with the previous id while the
    // new icon loads.
    _furnitureLoaded = false;
    // Nobody waits for this task, so LoadIcon catches a failed load itself. It receives the id and
    // category by value and does not depend on data outliving the call.
    host::Forget(LoadIcon(data.id, data.category));
}

host::Task<void> FurniturePanel::LoadIcon(std::int32_t id, APIHelper::ItemCategory category) {
    const host::Ref<FurniturePanel> self(this);
    const std::string address = AssetAddressHelper::GetItemImageAddress(category, id);
    host::TexturePtr texture;
    try {
        auto load = host::Addressables::LoadTextureAsync(address);
        texture = co_await load;
    } catch (const std::exception& e) {
        Pallex::Logger::Get<FurniturePanel>().Warn("FurniturePanel: no icon at " + address + ": " + e.what());
    }
    // A failed load also ends here, as the texture is still null. The cell then keeps its hidden
    // icon and cannot be chosen.
    if (!texture) co_return;
    if (!self) {
        // The panel has gone during the load and cannot release the texture later, so it is
        // returned at once.
        host::Addressables::Release(texture);
        co_return;
    }
    if (_texture) host::Addressables::Release(_texture);
    _texture = texture;
    _category = category;
    if (_itemImage) {
        _itemImage->SetSprite(TextureExtensions::ToSprite(texture));
        _itemImage->SetEnabled(true);
    }
    // Set together with the id after the picture is in place, so a tap reports the piece that is
    // shown.
    _furnitureLoaded = true;
    _furnitureId = id;
}

void FurniturePanel::OnClickItemPanel() {
    if (!_furnitureLoaded) return;
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    // The object goes along with the id because the list hangs its check mark on it.
    if (_onClickFurniture) _onClickFurniture(_furnitureId, GameObjectRef());
}

void FurniturePanel::OnDestroy() {
    // The sprite is taken off the image before its texture is released, and the base class cleans
    // up after both.
    if (_itemImage) _itemImage->SetSprite(nullptr);
    if (_texture) host::Addressables::Release(_texture);
    _texture = nullptr;
    ItemPanel::OnDestroy();
}

// ---- The template ----

namespace {

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    auto root = host::GameObject::Create("FurniturePanel");
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->SetSizeDelta({200, 200});
    auto back = root->AddComponent<host::Image>();
    back->SetColor({1.0f, 1.0f, 1.0f, 1});
    auto panel = root->AddComponent<FurniturePanel>();
    panel->_button = root->AddComponent<host::Button>();
    // The background on the root is the button's graphic and covers the whole 200 by 200 cell, so
    // a tap beside the smaller icon counts too.
    panel->_button->SetTargetGraphic(back);
    auto iconObject = host::GameObject::Create("Icon");
    iconObject->SetParent(root);
    auto rect = iconObject->AddComponent<host::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({170, 170});
    auto icon = iconObject->AddComponent<host::Image>();
    icon->SetPreserveAspect(true);
    // The icon lies over the button's background and lets taps through to it.
    icon->SetRaycastTarget(false);
    // Stays off until LoadIcon has a sprite, so no blank square shows meanwhile.
    icon->SetEnabled(false);
    panel->_itemImage = icon;
    root->SetActive(true);
    return root;
}

}  // namespace

void FurniturePanel::RegisterTemplate() {
    host::Addressables::RegisterTemplate(FurnitureTemplateAddress, Build);
}

}  // namespace Wamelo
