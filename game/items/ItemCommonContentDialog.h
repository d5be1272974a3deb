// The item detail dialog that reward and item icons open: the item's name, description and
// picture under a title. The currencies show their category's name and a fixed description,
// foods the gourmet title. Its template comes from the asset catalog. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/session/data/APIHelper.h"
#include "host/graphics/Sprite.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class ItemCommonContentDialog : public DialogParent {
public:
    static constexpr std::int32_t MsgTravelCoinDesc = 10198;
    static constexpr std::int32_t MsgMileDesc = 10199;
    static constexpr std::int32_t MsgRecyclePointDesc = 10200;
    // The title of a food's detail.
    static constexpr std::int32_t MsgGourmetTitle = 10299;

    // The catalog address of the template.
    static constexpr const char* TemplateAddress = "Dialog/ItemCommonContentDialog";

    // Set in the template; the close button runs OnClickCloseButton.
    host::Ref<LocalizationText> _title;
    host::Ref<host::Text> _itemName;
    host::Ref<host::Text> _description;
    host::Ref<host::Image> _item;
    host::Ref<host::Button> _closeButton;

    void SetView(const std::string& itemName, const std::string& description, const host::SpritePtr& item,
                 APIHelper::ItemCategory category);

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;

    // Registers the template's builder under TemplateAddress with host::Addressables.
    static void RegisterTemplate();
};

}  // namespace Wamelo
