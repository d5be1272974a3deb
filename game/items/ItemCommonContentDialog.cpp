#include "game/items/ItemCommonContentDialog.h"

#include <memory>
#include <span>
#include <utility>

#include "game/foundation/dialogs/ClosingAnimatable.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "host/animation/Animator.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

void ItemCommonContentDialog::SetView(const std::string& itemName, const std::string& description,
                                      const host::SpritePtr& item, APIHelper::ItemCategory category) {
    using Category = APIHelper::ItemCategory;
    std::string name = itemName;
    std::string text = description;
    std::int32_t currencyText = 0;
    switch (category) {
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
    _closeButton->onClick().AddListener([self = host::Ref<ItemCommonContentDialog>(this)] {
        if (self) self->OnClickCloseButton();
    });
}

void ItemCommonContentDialog::OnCopied(const host::CopyMap& map) {
    _title = map.Map(_title);
    _itemName = map.Map(_itemName);
    _description = map.Map(_description);
    _item = map.Map(_item);
    _closeButton = map.Map(_closeButton);
}

// ---- The template ----

namespace {

host::Ref<host::GameObject> Centred(const host::Ref<host::GameObject>& parent, const char* name, host::Vector2 position,
                                    host::Vector2 size) {
    auto object = host::GameObject::Create(name);
    object->SetParent(parent);
    auto rect = object->AddComponent<host::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

host::Ref<host::Text> Text(const host::Ref<host::GameObject>& parent, const char* name, host::Vector2 position,
                           host::Vector2 size, int fontSize) {
    auto text = Centred(parent, name, position, size)->AddComponent<host::Text>();
    text->SetAlignment(host::Text::Alignment::MiddleCenter);
    text->SetFontSize(fontSize);
    text->SetRaycastTarget(false);
    return text;
}

host::Ref<LocalizationText> Bound(const host::Ref<host::Text>& text, std::int32_t messageId) {
    auto binding = text->gameObject().AddComponent<LocalizationText>();
    binding->_text = text;
    binding->_messageId = messageId;
    return binding;
}

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    // Built inactive, so that a copy wakes only once it is whole.
    auto root = host::GameObject::Create("ItemCommonContentDialog");
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    // The backdrop takes the touches meant for the screen below.
    root->AddComponent<host::Image>()->SetColor({0, 0, 0, 0.6f});
    auto dialog = root->AddComponent<ItemCommonContentDialog>();

    auto controller = std::make_shared<host::AnimatorController>();
    controller->name = "ItemCommonContentDialog";
    for (auto [state, length] : {std::pair{"Open", 0.2f}, std::pair{"Close", 0.2f}}) {
        host::AnimatorState s;
        s.name = state;
        s.length = length;
        controller->states.push_back(s);
    }
    auto animator = root->AddComponent<host::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    root->AddComponent<ClosingAnimatable>()->animator = animator;

    auto window = Centred(root, "Window", {0, 0}, {1008, 900});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    // The title is the template's own until a food asks for the gourmet title.
    dialog->_title = Bound(Text(window, "Title", {0, 370}, {900, 90}, 56), -1);
    dialog->_item = Centred(window, "Item", {0, 140}, {300, 300})->AddComponent<host::Image>();
    dialog->_item->SetPreserveAspect(true);
    dialog->_itemName = Text(window, "Name", {0, -50}, {900, 70}, 48);
    dialog->_description = Text(window, "Description", {0, -190}, {900, 180}, 36);

    auto close = Centred(window, "CloseButton", {0, -360}, {420, 150});
    close->AddComponent<host::Image>()->SetColor({0.84f, 0.82f, 0.77f, 1});
    dialog->_closeButton = close->AddComponent<host::Button>();
    auto label = host::GameObject::Create("Label");
    label->SetParent(close);
    label->AddComponent<host::RectTransform>()->Stretch();
    auto labelText = label->AddComponent<host::Text>();
    labelText->SetAlignment(host::Text::Alignment::MiddleCenter);
    labelText->SetFontSize(48);
    labelText->SetRaycastTarget(false);
    Bound(labelText, 1024);

    root->SetActive(true);
    return root;
}

}  // namespace

void ItemCommonContentDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, Build); }

}  // namespace Wamelo
