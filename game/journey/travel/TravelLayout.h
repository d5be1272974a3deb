// The pieces the journey's built-in templates are laid out with: objects centred in their
// parent, labels, buttons, the window and the dimming root of a dialog, the item detail behind
// an icon, and the animator states its dialogs switch by trigger. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "game/foundation/dialogs/DialogLayout.h"
#include "host/animation/AnimatorController.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Math.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo::TravelLayout {

using DialogLayout::DimmedRoot;
using DialogLayout::Label;
using DialogLayout::Place;

inline constexpr host::Color kWindow{1.0f, 0.97f, 0.9f, 1};

// A button of one colour; with `labelId` not negative, a centred label showing that message
// in letters `fontSize` high, 20 smaller than the button each way.
host::Ref<host::Button> Button(const host::Ref<host::GameObject>& parent, const char* name,
                               host::Vector2 position, host::Vector2 size, host::Color colour,
                               std::int32_t labelId = -1, int fontSize = 40);
// A dialog's window, `size` big, in the centre of its root.
host::Ref<host::GameObject> Window(const host::Ref<host::GameObject>& root, host::Vector2 size);
// Makes `icon` a tap that opens the item detail of the creater it returns, once the detail's
// data is set; the tap is off until then. `image` is the tap's target graphic.
host::Ref<ItemContentDialogCreater> ItemDetail(const host::Ref<host::GameObject>& icon,
                                               const host::Ref<host::Image>& image);

// An animator state `length` seconds long.
host::AnimatorState State(const std::string& name, float length);
// A transition to state `to` on trigger `trigger`.
host::AnimatorTransition OnTrigger(const std::string& trigger, const std::string& to);

}  // namespace Wamelo::TravelLayout
