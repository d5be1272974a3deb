/*
 * Builds the object trees of dialog templates in code. A template starts from a dimmed, inactive
 * root, gets its animator and closing step from OpenAndClose, and is filled with placed objects
 * and labels. The caller activates the root when everything is attached.
 */
#include "game/foundation/dialogs/DialogLayout.h"

#include <memory>

#include "game/foundation/dialogs/ClosingAnimatable.h"
#include "game/foundation/language/LocalizationText.h"
#include "host/animation/AnimatorController.h"
#include "host/ui/RectTransform.h"

namespace Wamelo::DialogLayout {

host::Ref<host::GameObject> Place(const host::Ref<host::GameObject>& parent, const char* name,
                                  host::Vector2 position, host::Vector2 size) {
    auto object = host::GameObject::Create(name);
    object->SetParent(parent);
    auto rect = object->AddComponent<host::RectTransform>();
    // With both anchors and the pivot at the middle, the position is an offset between centres: at
    // {0, 100} with size {400, 80} the object reaches from 60 to 140 above the parent's centre.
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
    // Zero counts as a message id here; only a negative one leaves the label without a binding.
    if (messageId >= 0) {
        auto binding = text->gameObject().AddComponent<LocalizationText>();
        binding->_text = text;
        binding->_messageId = messageId;
    }
    return text;
}

host::Ref<host::GameObject> DimmedRoot(const host::Ref<host::GameObject>& parent, const char* name,
                                       float shade) {
    auto root = host::GameObject::Create(name);
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    // The image covers the stretched root, and unlike the labels it keeps its raycast target,
    // which is how it catches touches.
    root->AddComponent<host::Image>()->SetColor({0, 0, 0, shade});
    return root;
}

host::Ref<host::Animator> OpenAndClose(const host::Ref<host::GameObject>& root, const char* controllerName) {
    auto controller = std::make_shared<host::AnimatorController>();
    controller->name = controllerName;
    // The name "Close" must equal ClosingAnimatable's CloseAnimationHash, since the state is
    // played by name. Its length is also the time the dialog stays before it is destroyed.
    for (const char* state : {"Open", "Close"}) {
        host::AnimatorState s;
        s.name = state;
        s.length = 0.2f;
        controller->states.push_back(s);
    }
    auto animator = root->AddComponent<host::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    // CloseInternal looks for this component; a dialog without it is destroyed at once, with no
    // animation.
    root->AddComponent<ClosingAnimatable>()->animator = animator;
    return animator;
}

// Takes its size from the parent by stretching, where Label has a fixed size and position.
host::Ref<host::Text> FillingLabel(const host::Ref<host::GameObject>& parent, int fontSize,
                                   std::int32_t messageId, const char* wording) {
    auto object = host::GameObject::Create("Label");
    object->SetParent(parent);
    object->AddComponent<host::RectTransform>()->Stretch();
    auto text = object->AddComponent<host::Text>();
    text->SetAlignment(host::Text::Alignment::MiddleCenter);
    text->SetFontSize(fontSize);
    text->SetRaycastTarget(false);
    // The wording is written in either case and stays as it is when no binding is added.
    text->SetText(wording);
    if (messageId >= 0) {
        auto binding = object->AddComponent<LocalizationText>();
        binding->_text = text;
        binding->_messageId = messageId;
    }
    return text;
}

}  // namespace Wamelo::DialogLayout
