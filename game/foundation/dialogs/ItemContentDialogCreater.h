// On an item or reward icon: keeps the item's name, description, picture and kind, and opens
// the item detail dialog when the icon is tapped, one at a time under the base scene's
// one-action guard. Closing the detail leaves the main header and footer off. Main thread only.
#pragma once

#include <string>

#include "game/foundation/masterdata/ItemCategory.h"
#include "host/engine/Component.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/Task.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class ItemContentDialogCreater : public host::Component {
public:
    std::string _itemName;
    std::string _description;
    host::SpritePtr _item;
    ItemCategory _category = ItemCategory::None;
    // A tap does nothing until data has been set.
    bool _isSetData = false;
    // Set in the template: the icon's button.
    host::Ref<host::Button> _button;

    // Keeps the four values and makes the icon's button interactable.
    void SetItemContentData(const std::string& itemName, const std::string& description,
                            const host::SpritePtr& item, ItemCategory category);

    // The icon's tap: starts opening the detail and returns at once. Nothing happens without
    // data or while the guard is held by another action.
    void Create();
    // The close action of the detail: closes the top dialog and keeps the header and footer off.
    void OnCloseButton();

    void OnCopied(const host::CopyMap& map) override;

private:
    static host::Task<void> Open(std::string itemName, std::string description, host::SpritePtr item,
                                 ItemCategory category, host::Ref<ItemContentDialogCreater> self);
    static void CloseDetail();
};

}  // namespace Wamelo
