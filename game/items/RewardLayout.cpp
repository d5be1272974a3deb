/*
 * Builds the interface pieces that screen templates are put together from. Each function places an
 * object under a parent, adds its components and answers the one a caller is likely to need, with
 * further parts going out through optional pointers. Grid also attaches a small component that
 * keeps resizing the scrolled content as its children change.
 */
#include "game/items/RewardLayout.h"

#include <algorithm>
#include <string>

#include "host/ui/RectMask2D.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"

namespace Wamelo::RewardLayout {

host::Ref<host::Button> Pressable(const host::Ref<host::GameObject>& parent, const char* name,
                                  host::Vector2 position, host::Vector2 size, std::int32_t messageId,
                                  const char* wording, host::Color colour, host::Ref<host::Image>* frame,
                                  host::Ref<host::Text>* label, int fontSize) {
    auto object = Place(parent, name, position, size);
    auto image = object->AddComponent<host::Image>();
    image->SetColor(colour);
    auto button = object->AddComponent<host::Button>();
    button->SetTargetGraphic(image);
    // The wording counts only when messageId is negative; otherwise the message is shown.
    auto text = DialogLayout::FillingLabel(object, fontSize, messageId, wording);
    text->SetColor(kInk);
    if (frame) *frame = image;
    if (label) *label = text;
    return button;
}

host::Ref<host::Image> Picture(const host::Ref<host::GameObject>& parent, const char* name,
                               host::Vector2 position, host::Vector2 size) {
    auto image = Place(parent, name, position, size)->AddComponent<host::Image>();
    image->SetPreserveAspect(true);
    // Touches pass through to whatever lies behind, such as a button the picture decorates.
    image->SetRaycastTarget(false);
    // An image without a sprite would draw as a plain block, so the caller enables it together
    // with the sprite.
    image->SetEnabled(false);
    return image;
}

namespace {

// Keeps a grid as tall as its rows need (never shorter than its view), its top edge where
// the view's is, so that its scroll view can bring the last row into the view.
class GridFit : public host::Component {
public:
    host::Ref<host::GridLayoutGroup> grid;
    float viewHeight = 0;

    // Checked every frame, because rows can be added or removed at any time without this component
    // being told.
    void LateUpdate() override {
        const auto rt = GetComponent<host::RectTransform>();
        if (!grid || !rt) return;
        // With a view 600 high, rows needing 840 make the grid 840 high, while rows needing 300
        // leave it at 600.
        const float height = std::max(viewHeight, grid->PreferredSize().y);
        // The size is written only when it differs, which spares a layout change on each frame;
        // the width is kept.
        if (rt->sizeDelta().y != height) rt->SetSizeDelta({rt->sizeDelta().x, height});
    }
};

}  // namespace

host::Ref<host::GameObject> Grid(const host::Ref<host::GameObject>& parent, const char* name,
                                 host::Vector2 position, host::Vector2 size, host::Vector2 cell,
                                 host::Vector2 spacing, int columns) {
    // The view is the grid's first place; the grid itself is the content that scrolls in it.
    auto view = Place(parent, (std::string(name) + "View").c_str(), position, size);
    // The grid is a sibling of its view, not a child, and starts out in the same place and size.
    // This is the object returned, and its children become the cells.
    auto object = Place(parent, name, position, size);
    auto grid = object->AddComponent<host::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing(spacing);
    grid->SetConstraint(host::GridLayoutGroup::Constraint::FixedColumnCount, columns);
    if (auto rt = object->GetComponent<host::RectTransform>()) {
        // With the pivot on the top edge, GridFit's extra height grows downwards and the first row
        // stays put. The position must move up by half the height to match: a centre at y 100 with
        // a height of 600 becomes a top edge at 400. Without that shift the grid would sit 300 too
        // low.
        rt->SetPivot({0.5f, 1});
        rt->SetAnchoredPosition({rt->anchoredPosition().x, rt->anchoredPosition().y + size.y / 2});
    }
    auto fit = object->AddComponent<GridFit>();
    fit->grid = grid;
    // The lower limit for the height, so a short list still fills its view.
    fit->viewHeight = size.y;
    auto scroll = object->AddComponent<host::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetContent(object->GetComponent<host::RectTransform>());
    scroll->SetViewport(view->GetComponent<host::RectTransform>());
    view->AddComponent<host::RectMask2D>();
    return object;
}

host::Ref<host::Image> ItemIcon(const host::Ref<host::GameObject>& parent, const char* name,
                                host::Vector2 position, host::Vector2 size,
                                host::Ref<ItemContentDialogCreater>* creater) {
    auto object = Place(parent, name, position, size);
    auto image = object->AddComponent<host::Image>();
    image->SetPreserveAspect(true);
    auto detail = object->AddComponent<ItemContentDialogCreater>();
    auto button = object->AddComponent<host::Button>();
    // Stays off until the detail has its item data, since Create would have nothing to show. A
    // caller that wants to supply that data takes the creater through the out pointer.
    button->SetInteractable(false);
    detail->_button = button;
    button->onClick().AddListener([detail] {
        if (detail) detail->Create();
    });
    if (creater) *creater = detail;
    return image;
}

host::Ref<MissionTabToggleView> Tab(const host::Ref<host::GameObject>& parent, const char* name, float x,
                                    host::Vector2 size, std::int32_t id, const char* wording, int fontSize,
                                    const host::Ref<host::ToggleGroup>& group, bool on) {
    auto object = Place(parent, name, {x, 0}, size);
    auto view = object->AddComponent<MissionTabToggleView>();
    view->tabImage = object->AddComponent<host::Image>();
    view->tabImage->SetColor({0.95f, 0.85f, 0.6f, 1});
    view->toggleButton = object->AddComponent<host::Toggle>();
    view->toggleButton->SetGroup(group);
    // The starting state is set without notifying, so building the row does not run the handlers
    // of a tab change.
    view->toggleButton->SetIsOnWithoutNotify(on);
    // The tab that starts on is already showing its content, so only the others accept a tap.
    view->toggleButton->SetInteractable(!on);
    view->id = id;
    Label(object, "Label", {0, 0}, size, fontSize)->SetText(wording);
    return view;
}

}  // namespace Wamelo::RewardLayout
