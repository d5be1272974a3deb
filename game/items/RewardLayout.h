// The pieces the reward screens' templates are laid out with: objects centred in their parent,
// labels, buttons, item icons that open the item's detail, and a dialog's dimming root.
// Main thread only.
#pragma once

#include <cstdint>

#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Math.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo::RewardLayout {

inline constexpr host::Color kYellow{0.98f, 0.8f, 0.42f, 1};
inline constexpr host::Color kGrey{0.84f, 0.82f, 0.77f, 1};

// A new object `size` big, its centre at `position` from its parent's centre.
host::Ref<host::GameObject> Place(const host::Ref<host::GameObject>& parent, const char* name,
                                  host::Vector2 position, host::Vector2 size);
// A centred label that takes no touch; it shows message `messageId` when that is not negative.
host::Ref<host::Text> Label(const host::Ref<host::GameObject>& parent, const char* name,
                            host::Vector2 position, host::Vector2 size, int fontSize,
                            std::int32_t messageId = -1);
// A button of one colour whose label shows message `messageId`, or `wording` when the id is
// negative; `frame` and `label` receive its picture and its label's text when given.
host::Ref<host::Button> Pressable(const host::Ref<host::GameObject>& parent, const char* name,
                                  host::Vector2 position, host::Vector2 size, std::int32_t messageId,
                                  const char* wording = "", host::Color colour = kYellow,
                                  host::Ref<host::Image>* frame = nullptr,
                                  host::Ref<host::Text>* label = nullptr);
// An item picture whose tap opens the item's detail once the detail's data is set.
host::Ref<host::Image> ItemIcon(const host::Ref<host::GameObject>& parent, const char* name,
                                host::Vector2 position, host::Vector2 size,
                                host::Ref<ItemContentDialogCreater>* creater = nullptr);
// A dialog's root over the whole dialog area, dimming what lies below; built inactive, so that
// it wakes only once it is whole.
host::Ref<host::GameObject> DimmedRoot(const host::Ref<host::GameObject>& parent, const char* name);

}  // namespace Wamelo::RewardLayout
