// The inventory's content: two tabs (list 0 the journey items, list 1 the home items), each
// with a category filter, an empty text and, on the home items, the fill level with the
// capacity extension's button. Main thread only.
#pragma once

#include <cstdint>

#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/graphics/Math.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class ItemListsController : public host::Component {
public:
    // The capacity from which the extension button is disabled.
    static constexpr std::int32_t MAX_LIMIT_ITEMCAPACITY = 2000;
    static constexpr host::Color32 _grayColor{200, 200, 200, 255};
    static constexpr host::Color32 _grayTextColor{170, 100, 50, 255};

    // Set in the template.
    host::Ref<host::Text> _itemCntText;
    host::Ref<host::GameObject> _itemCntObj;
    host::Ref<host::GameObject> _itemLimitBrakeButton;
    host::Ref<host::Button> _limitupButton;
    host::Ref<host::Image> _buttonImage;
    host::Ref<host::Text> _buttonText;

    // The filter key applied when the dialog opens.
    std::int32_t InitsortItem = 0;

    // The list shown: 0 the journey items, 1 the home items.
    std::int32_t CurrentItemListCategory() const { return _currentItemListCategory; }

    // On the home items: "{total}/{capacity}" from the player's data, and the extension
    // button disabled and greyed from 2000 on; hidden on the journey items.
    void UpdateItemCapacityCount();

    void OnCopied(const host::CopyMap& map) override;

private:
    std::int32_t _currentItemListCategory = 0;
};

}  // namespace Wamelo
