#include "game/items/RewardLayout.h"

#include "game/foundation/language/LocalizationText.h"
#include "host/ui/RectTransform.h"

namespace Wamelo::RewardLayout {

host::Ref<host::GameObject> Place(const host::Ref<host::GameObject>& parent, const char* name,
                                  host::Vector2 position, host::Vector2 size) {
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

host::Ref<host::Text> Label(const host::Ref<host::GameObject>& parent, const char* name,
                            host::Vector2 position, host::Vector2 size, int fontSize,
                            std::int32_t messageId) {
    auto text = Place(parent, name, position, size)->AddComponent<host::Text>();
    text->SetAlignment(host::Text::Alignment::MiddleCenter);
    text->SetFontSize(fontSize);
    text->SetRaycastTarget(false);
    if (messageId >= 0) {
        auto binding = text->gameObject().AddComponent<LocalizationText>();
        binding->_text = text;
        binding->_messageId = messageId;
    }
    return text;
}

host::Ref<host::Button> Pressable(const host::Ref<host::GameObject>& parent, const char* name,
                                  host::Vector2 position, host::Vector2 size, std::int32_t messageId,
                                  const char* wording, host::Color colour, host::Ref<host::Image>* frame,
                                  host::Ref<host::Text>* label) {
    auto object = Place(parent, name, position, size);
    auto image = object->AddComponent<host::Image>();
    image->SetColor(colour);
    auto button = object->AddComponent<host::Button>();
    button->SetTargetGraphic(image);
    auto child = host::GameObject::Create("Label");
    child->SetParent(object);
    child->AddComponent<host::RectTransform>()->Stretch();
    auto text = child->AddComponent<host::Text>();
    text->SetAlignment(host::Text::Alignment::MiddleCenter);
    text->SetFontSize(44);
    text->SetRaycastTarget(false);
    text->SetText(wording);
    if (messageId >= 0) {
        auto binding = child->AddComponent<LocalizationText>();
        binding->_text = text;
        binding->_messageId = messageId;
    }
    if (frame) *frame = image;
    if (label) *label = text;
    return button;
}

host::Ref<host::Image> ItemIcon(const host::Ref<host::GameObject>& parent, const char* name,
                                host::Vector2 position, host::Vector2 size,
                                host::Ref<ItemContentDialogCreater>* creater) {
    auto object = Place(parent, name, position, size);
    auto image = object->AddComponent<host::Image>();
    image->SetPreserveAspect(true);
    auto detail = object->AddComponent<ItemContentDialogCreater>();
    auto button = object->AddComponent<host::Button>();
    button->SetInteractable(false);
    detail->_button = button;
    button->onClick().AddListener([detail] {
        if (detail) detail->Create();
    });
    if (creater) *creater = detail;
    return image;
}

host::Ref<host::GameObject> DimmedRoot(const host::Ref<host::GameObject>& parent, const char* name) {
    auto root = host::GameObject::Create(name);
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    root->AddComponent<host::Image>()->SetColor({0, 0, 0, 0.6f});
    return root;
}

}  // namespace Wamelo::RewardLayout
