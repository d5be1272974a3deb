/*
 * Fills one grid cell and keeps its tap closed until the icon load has finished. SetView clears
 * _isloaded, stores the id, category and action, and starts LoadSprite without waiting for it;
 * LoadSprite raises the flag at its end, and OnClickItemPanel passes the stored id and category to
 * the action only then. Cells are copies of the template made by Build, so OnCopied and OnWake
 * have to point each copy at its own parts and button.
 */
#include "game/items/ItemPanel.h"

#include <algorithm>
#include <exception>
#include <span>

#include "framework/core/Logger.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/RewardLayout.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

// Frees the one-action guard however the action ends.
using GuardRelease = BaseScene::ClickGuardRelease;

}  // namespace

void ItemPanel::OnWake() {
    // Bound here rather than in the template, so that a copy's button calls the copy.
    if (!_button) return;
    // Cleared first so that the button ends up with this one listener; with a second, one tap
    // would run the action twice, as the guard is free again after the first run.
    _button->onClick().RemoveAllListeners();
    _button->onClick().AddListener([self = host::Ref<ItemPanel>(this)] {
        if (self) self->OnClickItemPanel();
    });
}

void ItemPanel::SetView(const ItemPanelViewData& data) {
    _isloaded = false;
    _category = data.category;
    SetItemCount(data.count);
    _onClickItemPanel = data.onClickItemPanel;
    _id = data.id;
    host::Forget(LoadSprite(_itemImage, _category, _id));
    if (_placedIconImage) _placedIconImage->SetEnabled(APIHelper::IsUsedAsMiniInterior(_id, _category));
}

void ItemPanel::SetItemCount(std::int32_t item_count) {
    if (!_countText) return;
    // A count of 1200 is written as ×999 and one of -3 as ×0.
    const std::int32_t shown = std::clamp(item_count, MinDisplayCount, MaxDisplayCount);
    _countText->SetText("\u00D7" + std::to_string(shown));
}

host::Task<void> ItemPanel::LoadSprite(host::Ref<host::Image> image, APIHelper::ItemCategory category,
                                       std::int32_t id) {
    // Taken before the first wait, because the cell can be destroyed while the load is pending;
    // members are touched again only after this reference has been checked.
    const host::Ref<ItemPanel> self(this);
    host::SpritePtr sprite;
    try {
        auto loading =
            ResourceLoader::LoadSpriteIcon(category, id, host::Ref<host::Object>(this), DestroyToken());
        sprite = co_await loading;
    } catch (const std::exception& e) {
        if (!self) co_return;
        // The cell stays usable without its picture.
        Pallex::Logger::Get<ItemPanel>().Debug(std::string("ItemPanel: no icon: ") + e.what());
    }
    if (!self) co_return;
    try {
        auto waiting = host::NextFrameAsync(DestroyToken());
        co_await waiting;
    } catch (const std::exception&) {
        // A wait broken off ends the load here, with the image and the flag left as they were.
        co_return;
    }
    if (!self) co_return;
    if (image && sprite) {
        image->SetSprite(sprite);
        image->SetEnabled(true);
    }
    // Raised even when no sprite came, since the tap would otherwise stay dead for a cell whose
    // icon failed.
    self->_isloaded = true;
}

void ItemPanel::OnClickItemPanel() {
    if (!_isloaded) return;
    if (BaseScene::_isOnClick) return;
    BaseScene::_isOnClick = true;
    // Created only after both early returns: its destructor frees the guard, so an earlier one
    // would release a guard that another action holds.
    GuardRelease release;
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    if (_onClickItemPanel) _onClickItemPanel(_id, _category);
}

void ItemPanel::OnDestroy() {
    // The image lets go of the sprite before the pool takes it back.
    if (_itemImage) _itemImage->SetSprite(nullptr);
    ResourceLoader::ReleaseSpriteByParent(host::Ref<host::Object>(this));
}

// Exchanges the template's parts for the copy's own; a copy left unmapped would write its count
// and icon into the template.
void ItemPanel::OnCopied(const host::CopyMap& map) {
    _itemImage = map.Map(_itemImage);
    _placedIconImage = map.Map(_placedIconImage);
    _countText = map.Map(_countText);
    _button = map.Map(_button);
}

// ---- The template ----

namespace {

using namespace RewardLayout;

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    // Built inactive, so that a copy wakes only once it is whole.
    auto root = host::GameObject::Create("ItemPanel");
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->SetSizeDelta({200, 200});
    auto back = root->AddComponent<host::Image>();
    back->SetColor({1.0f, 1.0f, 1.0f, 1});
    auto panel = root->AddComponent<ItemPanel>();
    panel->_button = root->AddComponent<host::Button>();
    panel->_button->SetTargetGraphic(back);

    panel->_itemImage = Picture(root, "Icon", {0, 10}, {160, 160});

    auto count = Place(root, "Count", {40, -75}, {120, 44})->AddComponent<host::Text>();
    count->SetAlignment(host::Text::Alignment::MiddleRight);
    count->SetFontSize(32);
    // Dark on the panel's white.
    count->SetColor({0.35f, 0.22f, 0.12f, 1});
    // The label lies over the button's graphic, so it must not catch the taps meant for it; the
    // same goes for the mark below.
    count->SetRaycastTarget(false);
    panel->_countText = count;

    auto placed = Place(root, "PlacedIcon", {-70, 70}, {50, 50})->AddComponent<host::Image>();
    placed->SetColor({0.95f, 0.55f, 0.2f, 1});
    placed->SetRaycastTarget(false);
    placed->SetEnabled(false);
    panel->_placedIconImage = placed;

    // Activated last because OnWake returns without binding anything when _button is not yet set.
    root->SetActive(true);
    return root;
}

}  // namespace

void ItemPanel::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, Build); }

}  // namespace Wamelo
