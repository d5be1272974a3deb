#include "UiFixture.h"
#include "host/engine/Clock.h"
#include "host/ui/EventSystem.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Selectable.h"

namespace host::testing {
namespace {

class PointerEventsTest : public UiTest {};

// Records every pointer event it gets.
class Probe : public Component, public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
              public IPointerUpHandler, public IPointerClickHandler, public ILongPressHandler,
              public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::vector<std::string> log;
    Vector2 dragged;
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnLongPress(PointerEventData&) override { log.push_back("long"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        log.push_back("drag");
        dragged += e.delta;
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

TEST_F(PointerEventsTest, EventsReachTheNearestHandlerUpTheHierarchy) {
    auto canvas = MakeCanvas();
    auto holder = MakeAt(canvas, "Holder", Rect(0, 0, 100, 100));
    auto probe = holder->AddComponent<Probe>();
    MakeImage(holder, "Picture", Rect(0, 0, 100, 100));  // the hit widget has no handler itself

    TapAt({10, 10});
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(PointerEventsTest, MovingPastTheThresholdDragsAndSuppressesTheClick) {
    auto canvas = MakeCanvas();
    auto o = MakeAt(canvas, "O", Rect(0, 0, 200, 200));
    o->AddComponent<Image>();
    auto probe = o->AddComponent<Probe>();
    Input::QueueTouchDown(0, {10, 10});
    Input::QueueTouchMove(0, {15, 10});  // 5 px: not yet
    Input::QueueTouchMove(0, {30, 10});
    Input::QueueTouchMove(0, {30, 40});
    Input::QueueTouchUp(0);
    Frames(6);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enter", "down", "begin", "drag", "drag", "up", "end", "exit"}));
    EXPECT_EQ(probe->dragged, Vector2(15, 30)) << "drag deltas after the drag began";
}

TEST_F(PointerEventsTest, HoldingFiresLongPressOnceAndLiftingEarlyDoesNot) {
    auto canvas = MakeCanvas();
    auto o = MakeAt(canvas, "O", Rect(0, 0, 100, 100));
    o->AddComponent<Image>();
    auto probe = o->AddComponent<Probe>();
    Clock::SetFrameDelta(0.1);

    Input::QueueTouchDown(0, {10, 10});
    Frames(4);  // 0.3 s held
    Input::QueueTouchUp(0);
    Frames(2);
    EXPECT_EQ(std::count(probe->log.begin(), probe->log.end(), "long"), 0);
    EXPECT_EQ(std::count(probe->log.begin(), probe->log.end(), "click"), 1);

    probe->log.clear();
    Input::QueueTouchDown(0, {10, 10});
    Frames(10);  // 0.9 s held
    Input::QueueTouchUp(0);
    Frames(2);
    EXPECT_EQ(std::count(probe->log.begin(), probe->log.end(), "long"), 1);
    EXPECT_EQ(std::count(probe->log.begin(), probe->log.end(), "click"), 0)
        << "a hold that acted is not also a tap when the finger lifts";
    EXPECT_EQ(std::count(probe->log.begin(), probe->log.end(), "up"), 1);
}

TEST_F(PointerEventsTest, HoldOnAButtonWithADetailHandlerRunsOnlyTheDetail) {
    auto canvas = MakeCanvas();
    auto o = MakeAt(canvas, "Card", Rect(0, 0, 100, 100));
    o->AddComponent<Image>();
    int taps = 0;
    o->AddComponent<Button>()->onClick().AddListener([&] { ++taps; });
    auto probe = o->AddComponent<Probe>();
    Clock::SetFrameDelta(0.1);
    Input::QueueTouchDown(0, {10, 10});
    Frames(8);
    Input::QueueTouchUp(0);
    Frames(2);
    EXPECT_EQ(std::count(probe->log.begin(), probe->log.end(), "long"), 1);
    EXPECT_EQ(taps, 0);
    // Without a long-press handler a long hold still taps.
    DestroyImmediate(probe);
    Input::QueueTouchDown(0, {10, 10});
    Frames(8);
    Input::QueueTouchUp(0);
    Frames(2);
    EXPECT_EQ(taps, 1);
}

class CountingScroll : public ScrollRect {
public:
    int begins = 0;
    void OnBeginDrag(PointerEventData& e) override {
        ++begins;
        ScrollRect::OnBeginDrag(e);
    }
};

TEST_F(PointerEventsTest, ScrollViewDragMovesContentWithinItsEdges) {
    auto canvas = MakeCanvas();
    auto view = MakeAt(canvas, "View", Rect(0, 0, 100, 100));
    view->AddComponent<Image>();
    auto scroll = view->AddComponent<CountingScroll>();
    scroll->SetHorizontal(false);
    auto content = MakeAt(view, "Content", Rect(0, -300, 100, 400));  // 300 px below the view
    scroll->SetContent(RectTransform::Of(content));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "showing the top";

    // A button inside the content does not click when the finger drags.
    auto item = MakeAt(content, "Item", Rect(0, 300, 100, 100));
    item->AddComponent<Image>();
    int clicks = 0;
    item->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });

    Input::QueueTouchDown(0, {50, 50});
    Input::QueueTouchMove(0, {50, 80});
    Input::QueueTouchMove(0, {70, 200});
    Input::QueueTouchUp(0);
    Frames(5);
    EXPECT_EQ(scroll->begins, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->ScreenRect().y, -300 + 150) << "only vertical";
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->ScreenRect().x, 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);

    Input::QueueTouchDown(0, {50, 50});
    Input::QueueTouchMove(0, {50, 700});
    Input::QueueTouchUp(0);
    Frames(4);
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->ScreenRect().y, 0) << "stops at the content's bottom edge";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->ScreenRect().y, -300);
}

}  // namespace
}  // namespace host::testing
