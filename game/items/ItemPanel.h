// One cell of the inventory's grid: the item's icon, its count written "×n" (0 to 999), and
// the mark of an accessory of which a copy stands in the room. The cell reacts to a tap only
// once its icon is shown, and then only while no other base-scene action holds the guard.
// The icon is pooled under the cell and released with it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/session/data/APIHelper.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class ItemPanel : public host::Component {
public:
    using OnClick = std::function<void(std::int32_t, APIHelper::ItemCategory)>;

    class ItemPanelViewData {
    public:
        ItemPanelViewData(std::string name, APIHelper::ItemCategory category, std::int32_t id,
                          std::int32_t count, OnClick onClickItemPanel)
            : name(std::move(name)),
              category(category),
              id(id),
              count(count),
              onClickItemPanel(std::move(onClickItemPanel)) {}
        // Carried for the callers; the cell does not show it.
        std::string name;
        APIHelper::ItemCategory category;
        std::int32_t id;
        std::int32_t count;
        OnClick onClickItemPanel;
    };

    static constexpr std::int32_t MinDisplayCount = 0;
    static constexpr std::int32_t MaxDisplayCount = 999;
    // The stored template's address.
    static constexpr const char* TemplateAddress = "Templates/Parts/ItemPanel";

    // Set in the template; the count label may be absent. The button runs OnClickItemPanel.
    host::Ref<host::Image> _itemImage;
    host::Ref<host::Image> _placedIconImage;
    host::Ref<host::Text> _countText;
    host::Ref<host::Button> _button;

    // Fills the cell and starts its icon; taps wait for the icon.
    virtual void SetView(const ItemPanelViewData& data);
    // The tap: nothing before the icon shows or while the guard is held; otherwise the cue and
    // the cell's action, under the guard until the action returns.
    virtual void OnClickItemPanel();
    // "×" and the count clamped to 0..999; nothing without a count label.
    void SetItemCount(std::int32_t item_count);
    // The icon of that item into `image`, one frame after it arrives; a missing picture leaves
    // the image empty. Ends quietly when the cell goes first.
    host::Task<void> LoadSprite(host::Ref<host::Image> image, APIHelper::ItemCategory category,
                                std::int32_t id);

    std::int32_t Id() const { return _id; }
    APIHelper::ItemCategory Category() const { return _category; }
    const host::Ref<host::Image>& ItemImage() const { return _itemImage; }
    bool IsLoaded() const { return _isloaded; }

    void OnWake() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

    static void RegisterTemplate();

protected:
    bool _isloaded = false;
    OnClick _onClickItemPanel;
    std::int32_t _id = 0;
    APIHelper::ItemCategory _category = APIHelper::ItemCategory::None;
};

}  // namespace Wamelo
