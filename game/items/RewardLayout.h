// The pieces the reward and item screens' templates are laid out with: objects and labels
// centred in their parent, buttons, close buttons, tabs, list grids, item pictures and icons
// that open the item's detail, and a dialog's dimming root. Main thread only.
#pragma once

#include <cstdint>

#include "game/foundation/dialogs/DialogLayout.h"
#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "game/items/MissionTabToggleView.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Math.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo::RewardLayout {

inline constexpr host::Color kYellow{0.98f, 0.8f, 0.42f, 1};
inline constexpr host::Color kGrey{0.84f, 0.82f, 0.77f, 1};
// The labels' ink: dark on the buttons' and windows' light colours.
inline constexpr host::Color kInk{0.33f, 0.24f, 0.16f, 1};
// The close button's wording.
inline constexpr std::int32_t kCloseLabel = 1024;

// A new object `size` big, its centre at `position` from its parent's centre.
using DialogLayout::Place;
// A centred label that takes no touch; it shows message `messageId` when that is not negative.
using DialogLayout::Label;
// A button of one colour whose label shows message `messageId`, or `wording` when the id is
// negative, in letters `fontSize` high; `frame` and `label` receive its picture and its
// label's text when given.
host::Ref<host::Button> Pressable(const host::Ref<host::GameObject>& parent, const char* name,
                                  host::Vector2 position, host::Vector2 size, std::int32_t messageId,
                                  const char* wording = "", host::Color colour = kYellow,
                                  host::Ref<host::Image>* frame = nullptr,
                                  host::Ref<host::Text>* label = nullptr, int fontSize = 44);
// The dialog's "CloseButton", labelled with the close wording, whose tap runs the dialog's
// close action.
template <class Dialog>
host::Ref<host::Button> CloseButton(const host::Ref<host::GameObject>& parent, host::Vector2 position,
                                    host::Vector2 size, const host::Ref<Dialog>& dialog,
                                    host::Color colour = kGrey) {
    auto button = Pressable(parent, "CloseButton", position, size, kCloseLabel, "", colour);
    button->onClick().AddListener([dialog] {
        if (dialog) dialog->OnClickCloseButton();
    });
    return button;
}
// An item picture that takes no touch, hidden until its sprite is in.
host::Ref<host::Image> Picture(const host::Ref<host::GameObject>& parent, const char* name,
                               host::Vector2 position, host::Vector2 size);
// A list area laying its children out `columns` to a row, in cells of `cell` with `spacing`
// between them.
host::Ref<host::GameObject> Grid(const host::Ref<host::GameObject>& parent, const char* name,
                                 host::Vector2 position, host::Vector2 size, host::Vector2 cell,
                                 host::Vector2 spacing, int columns);
// An item picture whose tap opens the item's detail once the detail's data is set.
host::Ref<host::Image> ItemIcon(const host::Ref<host::GameObject>& parent, const char* name,
                                host::Vector2 position, host::Vector2 size,
                                host::Ref<ItemContentDialogCreater>* creater = nullptr);
// One tab of a row of tabs in `group`, `size` big at `x` along the row, labelled `wording` in
// letters `fontSize` high; the tab that starts `on` cannot be tapped again.
host::Ref<MissionTabToggleView> Tab(const host::Ref<host::GameObject>& parent, const char* name, float x,
                                    host::Vector2 size, std::int32_t id, const char* wording, int fontSize,
                                    const host::Ref<host::ToggleGroup>& group, bool on);
// A dialog's root over the whole dialog area, dimming what lies below; built inactive, so that
// it wakes only once it is whole.
using DialogLayout::DimmedRoot;

}  // namespace Wamelo::RewardLayout
