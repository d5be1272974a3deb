/*
 * Fills and builds a small detail window for a single item. The template builder creates the
 * window and stores its parts in the dialog's fields, OnCopied points those fields at a copy's own
 * parts, and OnWake binds the close button. SetView then writes the texts and the picture it is
 * given, replacing both texts for the currency categories.
 */
#include "game/items/ItemCommonContentDialog.h"

#include <memory>
#include <span>
#include <utility>

#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/items/RewardLayout.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"

namespace Wamelo {

void ItemCommonContentDialog::SetView(const std::string& itemName, const std::string& description,
                                      const host::SpritePtr& item, APIHelper::ItemCategory category) {
    using Category = APIHelper::ItemCategory;
    // Working copies, because the currency branch below overwrites both texts while the caller's
    // strings are const.
    std::string name = itemName;
    std::string text = description;
    std::int32_t currencyText = 0;
    switch (category) {
        // A food changes just the title and leaves currencyText at 0, so the name and description
        // passed in are kept.
        case Category::Gourmet:
            if (_title) _title->SetMessageId(MsgGourmetTitle);
            break;
        case Category::TravelCoin:
            currencyText = MsgTravelCoinDesc;
            break;
        case Category::Mile:
            currencyText = MsgMileDesc;
            break;
        case Category::RecyclePoint:
            currencyText = MsgRecyclePointDesc;
            break;
        default:
            break;
    }
    // Zero means that the category is no currency. For Mile the id is 10199: the passed name gives
    // way to the category's display name, and the description to message 10199. A category missing
    // from the dictionary gets an empty name, not the caller's.
    if (currencyText != 0) {
        const auto& names = APIHelper::ItemCategoryNameDic();
        const auto it = names.find(category);
        name = it == names.end() ? std::string() : it->second;
        text = WameloMasterData::GetMessage(currencyText);
    }
    if (_itemName) _itemName->SetText(std::move(name));
    if (_description) _description->SetText(std::move(text));
    if (_item) _item->SetSprite(item);
}

void ItemCommonContentDialog::OnWake() {
    if (!_closeButton) return;
    // The listener holds a host reference and tests it on each click, so a click after the dialog
    // has gone does nothing.
    _closeButton->onClick().AddListener([self = host::Ref<ItemCommonContentDialog>(this)] {
        if (self) self->OnClickCloseButton();
    });
}

// Each reference to a template part has to be listed here; one left out would still point at the
// part of the object that was copied.
void ItemCommonContentDialog::OnCopied(const host::CopyMap& map) {
    _title = map.Map(_title);
    _itemName = map.Map(_itemName);
    _description = map.Map(_description);
    _item = map.Map(_item);
    _closeButton = map.Map(_closeButton);
}

// ---- The template ----

namespace {

using namespace RewardLayout;

// Puts the localization component on the text's own object and writes its two fields directly, so
// the id is in place before the template is activated.
host::Ref<LocalizationText> Bound(const host::Ref<host::Text>& text, std::int32_t messageId) {
    auto binding = text->gameObject().AddComponent<LocalizationText>();
    binding->_text = text;
    binding->_messageId = messageId;
    return binding;
}

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    // Built inactive, so that a copy wakes only once it is whole; the backdrop takes the
    // touches meant for the screen below.
    auto root = DimmedRoot(parent, "ItemCommonContentDialog");
    auto dialog = root->AddComponent<ItemCommonContentDialog>();
    DialogLayout::OpenAndClose(root, "ItemCommonContentDialog");

    auto window = Place(root, "Window", {0, 0}, {1008, 900});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    // The title is the template's own until a food asks for the gourmet title.
    dialog->_title = Bound(Label(window, "Title", {0, 370}, {900, 90}, 56), -1);
    dialog->_item = Place(window, "Item", {0, 140}, {300, 300})->AddComponent<host::Image>();
    dialog->_item->SetPreserveAspect(true);
    dialog->_itemName = Label(window, "Name", {0, -50}, {900, 70}, 48);
    dialog->_description = Label(window, "Description", {0, -190}, {900, 180}, 36);

    // No listener is attached here; OnWake does that through the field.
    dialog->_closeButton =
        Pressable(window, "CloseButton", {0, -360}, {420, 150}, 1024, "", kGrey, nullptr, nullptr, 48);

    root->SetActive(true);
    return root;
}

}  // namespace

void ItemCommonContentDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, Build); }

}  // namespace Wamelo
