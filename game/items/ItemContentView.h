// The body of an item's detail: icon, name and description, and the actions the item allows.
// Sell: an accessory with a copy not standing in the room. Put at home: such an accessory, a
// food, a piece of furniture. Remake: an accessory whose master record names a result, unless
// the accessory is itself the result of a remake, which shows its own mark instead. The view
// data stays readable after the view has gone (the remake takes it from the closed detail).
// The icon is pooled under the view and released with it. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/foundation/dialogs/OkButton.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/session/data/APIHelper.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class DialogParent;

class ItemContentView : public host::Component {
public:
    class ItemContentViewData {
    public:
        ItemContentViewData(std::int32_t id, APIHelper::ItemCategory category, std::int32_t count,
                            std::optional<std::string> info, std::optional<std::string> name, bool isSell)
            : Id(id),
              Category(category),
              Count(count),
              Info(std::move(info)),
              Name(std::move(name)),
              IsSell(isSell) {}
        std::int32_t Id;
        APIHelper::ItemCategory Category;
        // The owned quantity.
        std::int32_t Count;
        std::optional<std::string> Info;
        std::optional<std::string> Name;
        // The category can be sold.
        bool IsSell;
    };

    // Set in the template. The remake button may be absent: no remake state is shown then.
    host::Ref<host::Image> _image;
    host::Ref<host::Text> _info;
    host::Ref<host::Text> _name;
    host::Ref<host::Button> _sellButton;
    host::Ref<host::Button> _putButton;
    host::Ref<LocalizationText> _putButtonText;
    std::int32_t _putTextId = 0;
    host::Ref<host::Button> _remakeButton;
    // The remake mark and its label: [0] can be remade, [1] is the result of a remake.
    host::Ref<host::Image> _remakeIconImage;
    std::array<host::SpritePtr, 2> _remakeSprites;
    host::Ref<LocalizationText> _remakeText;
    std::array<std::int32_t, 2> _messageIds{0, 0};

    void SetView(const ItemContentViewData& viewData);
    // The icon into `image` one frame after it arrives; nothing for an absent image, and the
    // image stays hidden when the picture cannot be had.
    host::Task<void> LoadSprite(host::Ref<host::Image> image, APIHelper::ItemCategory category,
                                std::int32_t id);
    // Accessories, foods and furniture have actions of their own.
    static bool CheckActiveEventButton(APIHelper::ItemCategory category);

    std::int32_t Id() const { return _id; }
    std::int32_t Count() const { return _count; }
    const std::optional<ItemContentViewData>& ItemViewData() const { return _itemViewData; }
    // The put button's look and state.
    host::Ref<OkButton> PutButton() const;

    // The dialog's buttons: sell runs its OK, put its second OK.
    void BindButtons(DialogParent& dialog);

    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    std::optional<ItemContentViewData> _itemViewData;
    std::int32_t _id = 0;
    std::int32_t _count = 0;
};

}  // namespace Wamelo
