/*
 * Builds labels and buttons from code, each as a new child object of the given parent; SceneButton
 * uses SceneLabel for its caption.
 */
#include "game/foundation/widgets/SceneWidgets.h"

namespace Wamelo {

host::Ref<host::Text> SceneLabel(const host::Ref<host::GameObject>& parent, const std::string& name,
                                 host::Rect r, const std::string& text) {
    auto label = host::CreateAt(parent, name, r)->AddComponent<host::Text>();
    label->SetText(text);
    // Keeps the caption from catching touches, so that a tap on a button's text reaches the button
    // behind it.
    label->SetRaycastTarget(false);
    return label;
}

host::Ref<host::Button> SceneButton(const host::Ref<host::GameObject>& parent, const std::string& name,
                                    host::Rect r, const std::string& label, std::function<void()> onClick) {
    auto object = host::CreateAt(parent, name, r);
    object->AddComponent<host::Image>();
    SceneLabel(object, "Label", host::Rect(0, 0, r.width, r.height), label);
    auto button = object->AddComponent<host::Button>();
    // An empty function is not registered, since calling one would throw.
    if (onClick) button->onClick().AddListener(std::move(onClick));
    return button;
}

}  // namespace Wamelo
