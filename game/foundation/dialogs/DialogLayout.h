// The pieces the dialogs' built-in templates are laid out with: objects and labels centred in
// their parent, a dialog's dimming root, its opening and closing animation, and the label that
// fills a button. Main thread only.
#pragma once

#include <cstdint>

#include "host/animation/Animator.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Math.h"
#include "host/ui/Graphic.h"

namespace Wamelo::DialogLayout {

// A new object `size` big, its centre at `position` from its parent's centre.
host::Ref<host::GameObject> Place(const host::Ref<host::GameObject>& parent, const char* name,
                                  host::Vector2 position, host::Vector2 size);
// A centred label that takes no touch; it shows message `messageId` when that is not negative.
host::Ref<host::Text> Label(const host::Ref<host::GameObject>& parent, const char* name,
                            host::Vector2 position, host::Vector2 size, int fontSize,
                            std::int32_t messageId = -1);
// A dialog's root over the whole dialog area, dimming what lies below with black of opacity
// `shade` and taking the touches meant for it; built inactive, so that it wakes only once it
// is whole.
host::Ref<host::GameObject> DimmedRoot(const host::Ref<host::GameObject>& parent, const char* name,
                                       float shade = 0.6f);
// Gives `root` an animator of the "Open" and "Close" states (a fifth of a second each) in a
// controller named `controllerName`, and the closing step the dialog stack waits for.
host::Ref<host::Animator> OpenAndClose(const host::Ref<host::GameObject>& root, const char* controllerName);
// A child "Label" over the whole of `parent`, centred, taking no touch, showing `wording`, or
// message `messageId` when that is not negative.
host::Ref<host::Text> FillingLabel(const host::Ref<host::GameObject>& parent, int fontSize,
                                   std::int32_t messageId = -1, const char* wording = "");

}  // namespace Wamelo::DialogLayout
