// Event triggers, drags handed on to a chosen target, and refreshing every canvas at once.
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "host/ui/CanvasUpdate.h"
#include "host/ui/EventSystem.h"
#include "host/ui/EventTrigger.h"
#include "host/ui/ScrollRect.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;

class EventTriggerTest : public UiTest {};

// Entries are added in a different order from the one a tap raises, so the expected order can come
// only from the events themselves: down, up, click. The two click entries show that entries for
// one event type run in the order they were added.
TEST_F(EventTriggerTest, EntriesRunForTheirEventsInOrderWithThePointerPosition) {
    auto canvas = MakeCanvas();
    auto picture = MakeImage(canvas, "Picture", Rect(0, 0, 100, 100));
    auto trigger = picture->gameObject().AddComponent<EventTrigger>();
    std::vector<std::string> heard;
    auto record = [&](const char* what) {
        // The name is captured by value because it is a parameter of the outer lambda and is gone
        // by the time an entry runs; the vector outlives the tap and is shared by reference. The
        // casts to int keep the text at "30,40" instead of the long decimals that to_string gives
        // for a float.
        return [&heard, what](PointerEventData& e) {
            heard.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                            std::to_string(static_cast<int>(e.position.y)));
        };
    };
    trigger->AddEntry(EventTriggerType::PointerClick, record("click"));
    trigger->AddEntry(EventTriggerType::PointerUp, record("mouseup"));
    trigger->AddEntry(EventTriggerType::PointerDown, record("mousedown"));
    trigger->AddEntry(EventTriggerType::PointerClick, record("click again"));
    TapAt({30, 40});
    EXPECT_THAT(heard, ElementsAre("mousedown 30,40", "mouseup 30,40", "click 30,40", "click again 30,40"));
    // An entry without a callback is refused when it is added, not when its event arrives.
    EXPECT_THROW(trigger->AddEntry(EventTriggerType::Drag, nullptr), std::invalid_argument);
}

TEST_F(EventTriggerTest, ABannerHandsItsBeginAndEndOfDragToTheScrollView) {
    auto canvas = MakeCanvas();
    auto view = MakeAt(canvas, "View", Rect(0, 0, 100, 100));
    view->AddComponent<Image>();
    auto scroll = view->AddComponent<ScrollRect>();
    // The content spans y -300 to 100, so the banner at 300 inside it lands on the screen at 0 to
    // 100 and covers the whole view. The touch at (50, 50) therefore hits the banner, not the view
    // behind it.
    auto content = MakeAt(view, "Content", Rect(0, -300, 100, 400));
    scroll->SetContent(RectTransform::Of(content));
    auto banner = MakeImage(content, "Banner", Rect(0, 300, 100, 100));
    auto trigger = banner->gameObject().AddComponent<EventTrigger>();
    std::vector<std::string> heard;
    trigger->AddEntry(EventTriggerType::BeginDrag, [&](PointerEventData& e) {
        heard.push_back("begin");
        // True means the view had a handler to take the event, here its ScrollRect. The banner's
        // own event data is passed on unchanged.
        EXPECT_TRUE(EventSystem::SendBeginDrag(view, e));
    });
    trigger->AddEntry(EventTriggerType::EndDrag, [&](PointerEventData& e) {
        heard.push_back("end");
        EXPECT_TRUE(EventSystem::SendEndDrag(view, e));
    });
    Input::QueueTouchDown(0, {50, 50});
    Input::QueueTouchMove(0, {50, 90});
    Input::QueueTouchUp(0);
    Frames(4);
    EXPECT_THAT(heard, ElementsAre("begin", "end"));

    PointerEventData e;
    EXPECT_FALSE(EventSystem::SendBeginDrag(canvas, e)) << "a target without drag handlers";
    // An empty reference answers false as well, so a caller may hand on a drag without checking
    // its target first.
    EXPECT_FALSE(EventSystem::SendEndDrag(Ref<GameObject>(), e));
}

TEST_F(EventTriggerTest, ForceUpdateCanvasesPlacesLayoutGroupsWithoutAFrame) {
    auto canvas = MakeCanvas();
    auto outer = MakeAt(canvas, "Outer", Rect(0, 0, 400, 400));
    auto outerGrid = outer->AddComponent<GridLayoutGroup>();
    // Two 200-wide cells fill the 400-wide outer group, which starts at its upper left: the first
    // child gets (0, 200), the second (200, 200). The children are made 1 x 1 so that a layout
    // that did not run would show.
    outerGrid->SetCellSize({200, 200});
    auto inner = MakeAt(outer, "Inner", Rect(0, 0, 1, 1));
    MakeAt(outer, "Other", Rect(0, 0, 1, 1));
    auto innerGrid = inner->AddComponent<GridLayoutGroup>();
    innerGrid->SetCellSize({50, 50});
    auto cell = MakeAt(inner, "Cell", Rect(0, 0, 1, 1));
    CanvasUpdate::ForceUpdateCanvases();
    EXPECT_EQ(RectTransform::Of(outer->GetChild(1))->ScreenRect(), Rect(200, 200, 200, 200));
    // The inner group's top edge is at 200 + 200 = 400, so its first 50-high cell starts at y 350.
    // That holds only if the outer group's placement is taken into account.
    EXPECT_EQ(RectTransform::Of(cell)->ScreenRect(), Rect(0, 350, 50, 50))
        << "the inner group lays out inside the place the outer group gave it";
    inner->SetActive(false);
    // A size that differs from the 50 x 50 cell, so that a layout run on the inactive group would
    // overwrite it and be noticed.
    RectTransform::Of(cell)->SetSizeDelta({1, 1});
    CanvasUpdate::ForceUpdateCanvases();
    EXPECT_EQ(RectTransform::Of(cell)->sizeDelta(), Vector2(1, 1)) << "inactive groups are left alone";
}

}  // namespace
}  // namespace host::testing
