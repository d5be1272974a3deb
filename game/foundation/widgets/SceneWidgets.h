// The few widgets the start-up scenes and the simpler dialogs (terms, language, age, shop)
// are drawn with: labels and labelled buttons placed from their parent's lower-left corner.
#pragma once

#include <functional>
#include <string>

#include "host/engine/GameObject.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

host::Ref<host::Text> SceneLabel(const host::Ref<host::GameObject>& parent, const std::string& name,
                                 host::Rect r, const std::string& text);
// A button with a backdrop and a label named "Label"; `onClick` runs on each tap.
host::Ref<host::Button> SceneButton(const host::Ref<host::GameObject>& parent, const std::string& name,
                                    host::Rect r, const std::string& label, std::function<void()> onClick);

}  // namespace Wamelo
