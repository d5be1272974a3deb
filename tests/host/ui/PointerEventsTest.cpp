/*
 * Plays finger touches into a small widget tree and checks which pointer events reach which
 * component, and in what order. Each test builds its widgets, queues touches, runs frames so that
 * the event system works through them, and then compares what small recording components logged or
 * how far a scroll view's content moved. Hold times depend on the clock's frame delta, so it is
 * set before the frames run. Together the tests cover bubbling to a parent, taps against drags and
 * long presses, hover changes under a still finger, and scrolling within limits.
 */
#include "UiFixture.h"
#include "host/engine/Clock.h"
#include "host/ui/EventSystem.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Selectable.h"

#include <functional>
#include <string>
#include <vector>

namespace host::testing {
namespace {

class PointerEventsTest : public UiTest {};

// Records every pointer event it gets.
class Probe : public Component, public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
              public IPointerUpHandler, public IPointerClickHandler, public ILongPressHandler,
              public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Event names in order of arrival, so a test can compare the whole sequence and not just its
    // counts.
    std::vector<std::string> log;
    // Sum of the deltas seen by OnDrag alone: movement made before the drag began is not in it.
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

// The picture takes the hit, but its parent holds the handlers, so the whole sequence has to climb
// one level. The exit at the end comes from the finger lifting: a touch that has ended is over
// nothing.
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
    // Both moves after the short one report a drag, the first of them right after "begin". Lifting
    // sends "up" before "end", and no "click" follows once a drag has begun.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enter", "down", "begin", "drag", "drag", "up", "end", "exit"}));
    // The steps are (30 - 15, 0) and (0, 40 - 10), which add up to (15, 30). Counting from the
    // press at x 10 would give 20 across, so the 5 px made before the drag are left out.
    EXPECT_EQ(probe->dragged, Vector2(15, 30)) << "drag deltas after the drag began";
}

TEST_F(PointerEventsTest, HoldingFiresLongPressOnceAndLiftingEarlyDoesNot) {
    auto canvas = MakeCanvas();
    auto o = MakeAt(canvas, "O", Rect(0, 0, 100, 100));
    o->AddComponent<Image>();
    auto probe = o->AddComponent<Probe>();
    // Makes hold times countable in frames: the first frame delivers the press and each later one
    // adds 0.1 s, so 4 frames hold for 0.3 s and 10 frames for 0.9 s.
    Clock::SetFrameDelta(0.1);

    Input::QueueTouchDown(0, {10, 10});
    Frames(4);  // 0.3 s held
    Input::QueueTouchUp(0);
    Frames(2);
    EXPECT_EQ(std::count(probe->log.begin(), probe->log.end(), "long"), 0);
    EXPECT_EQ(std::count(probe->log.begin(), probe->log.end(), "click"), 1);

    // Drops the first touch's events, so that the counts below belong to the long hold alone.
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

// Button and probe sit on the same object, so one hold could both open the detail and tap. The
// long press has to win, and only because something handles it.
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
    // The same 8-frame hold as before, so the removed handler is the only difference. The count
    // then goes from 0 to 1.
    Input::QueueTouchDown(0, {10, 10});
    Frames(8);
    Input::QueueTouchUp(0);
    Frames(2);
    EXPECT_EQ(taps, 1);
}

// Writes "+Name" when a finger comes over its object and "-Name" when it leaves.
class Presence : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    // Borrowed from the test and written to without a check, so it must be set before the first
    // event arrives. Objects that share one vector keep the order of events between them, such as
    // an exit before the next enter.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { log->push_back("+" + gameObject().Name()); }
    void OnPointerExit(PointerEventData&) override { log->push_back("-" + gameObject().Name()); }
};

// An owner's hit test whose answer changes while nothing about the screen does.
class Gate : public Component, public ICanvasRaycastFilter {
public:
    // A plain field: flipping it tells nobody, so the change is seen only if the filter is asked
    // again. It starts open, so adding the component alone changes no hit.
    bool open = true;
    bool IsRaycastLocationValid(Vector2) const override { return open; }
};

// A finger held still asks what is under it frame after frame: whatever changed since the
// last frame shows in the next one, as an exit from the widget it was over and an enter
// into the one it is over now.
TEST_F(PointerEventsTest, AHeldFingerFollowsEachChangeUnderItAtTheNextFrame) {
    // Canvas
    //   Under  image (0, 0, 200, 200)
    //   Panel  no picture, (0, 0, 200, 200)
    //     Over  image (0, 0, 100, 100)
    // The finger is held at (50, 50).
    struct Screenful {
        Ref<GameObject> canvas, panel, over;
    };
    struct Case {
        const char* name;
        std::function<void(Screenful&)> before;  // ahead of the finger's first frame
        std::function<void(Screenful&)> change;
        // What is logged after the change only; the enter from the finger's first frames is
        // checked and cleared separately.
        std::vector<std::string> events;
    };
    auto none = [](Screenful&) {};
    auto image = [](const Screenful& s) { return s.over->GetComponent<Image>(); };
    // In each case the finger stays at (50, 50) and only the widgets change. The hit filter, for
    // example, accepts x above 60, so the finger at x 50 falls through to Under.
    const std::vector<Case> cases = {
        {"nothing changes", none, none, {}},
        {"moved away", none, [](Screenful& s) { RectTransform::Of(s.over)->SetAnchoredPosition({300, 300}); },
         {"-Over", "+Under"}},
        {"parent moved", none,
         [](Screenful& s) { RectTransform::Of(s.panel)->SetAnchoredPosition({0, 400}); },
         {"-Over", "+Under"}},
        {"moved in", [](Screenful& s) { RectTransform::Of(s.over)->SetAnchoredPosition({300, 300}); },
         [](Screenful& s) { RectTransform::Of(s.over)->SetAnchoredPosition({0, 0}); }, {"-Under", "+Over"}},
        {"no longer a raycast target", none, [&](Screenful& s) { image(s)->SetRaycastTarget(false); },
         {"-Over", "+Under"}},
        {"a raycast target again", [&](Screenful& s) { image(s)->SetRaycastTarget(false); },
         [&](Screenful& s) { image(s)->SetRaycastTarget(true); }, {"-Under", "+Over"}},
        {"hit filter set", none,
         [&](Screenful& s) { image(s)->SetHitFilter([](Vector2 p) { return p.x > 60; }); },
         {"-Over", "+Under"}},
        {"the owner's filter closes", [](Screenful& s) { s.over->AddComponent<Gate>(); },
         [](Screenful& s) { s.over->GetComponent<Gate>()->open = false; }, {"-Over", "+Under"}},
        // An inactive object hears nothing, its leaving included.
        {"deactivated", none, [](Screenful& s) { s.over->SetActive(false); }, {"+Under"}},
        {"a widget laid on top", none,
         [](Screenful& s) {
             auto lid = MakeImage(s.canvas, "Lid", Rect(0, 0, 100, 100));
             // These lambdas are made before the loop's log exists, so the lid takes the pointer
             // from Over. As the canvas's last child it is drawn above the panel and everything in
             // it.
             lid->gameObject().AddComponent<Presence>()->log = s.over->GetComponent<Presence>()->log;
         },
         {"-Over", "+Lid"}},
    };
    for (const Case& c : cases) {
        // The finger is never lifted inside the loop, and the widgets stay behind too, so each
        // case has to begin from a reset engine.
        Reset();
        std::vector<std::string> log;
        Screenful s;
        s.canvas = MakeCanvas();
        auto under = MakeImage(s.canvas, "Under", Rect(0, 0, 200, 200));
        s.panel = MakeAt(s.canvas, "Panel", Rect(0, 0, 200, 200));
        s.over = MakeImage(s.panel, "Over", Rect(0, 0, 100, 100))->GameObjectRef();
        under->gameObject().AddComponent<Presence>()->log = &log;
        s.over->AddComponent<Presence>()->log = &log;
        c.before(s);
        Input::QueueTouchDown(0, {50, 50});
        Frames(3);  // down, then held: the same question twice
        // Three frames over the same widget give a single enter, on Over or, where the setup moved
        // or disabled it, on Under. Asking again with the same answer must not log anything.
        ASSERT_EQ(log.size(), 1u) << c.name;
        log.clear();
        c.change(s);
        // One frame without any new touch input has to be enough for the change to show.
        Frames(1);
        EXPECT_EQ(log, c.events) << c.name;
        Frames(2);
        EXPECT_EQ(log, c.events) << c.name << ": nothing more while the finger stays";
    }
}

class CountingScroll : public ScrollRect {
public:
    int begins = 0;
    void OnBeginDrag(PointerEventData& e) override {
        // Counts, then passes the event on, so the scroll view still starts its drag as usual.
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
    // The content is 400 high in a view of 100, which leaves 300 px of travel: y -300 is position
    // 1 and y 0 is position 0.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "showing the top";

    // A button inside the content does not click when the finger drags.
    auto item = MakeAt(content, "Item", Rect(0, 300, 100, 100));
    // The item covers the whole view at the start, so the first touch lands on the button and the
    // drag has to reach the scroll view further up.
    item->AddComponent<Image>();
    int clicks = 0;
    item->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });

    Input::QueueTouchDown(0, {50, 50});
    Input::QueueTouchMove(0, {50, 80});
    // Also moves 20 px sideways and leaves the 100 px high view: the drag goes on outside it, and
    // the sideways part is dropped because horizontal scrolling is off.
    Input::QueueTouchMove(0, {70, 200});
    Input::QueueTouchUp(0);
    Frames(5);
    EXPECT_EQ(scroll->begins, 1);
    EXPECT_EQ(clicks, 0);
    // The finger went from y 50 to 200, and all 150 px count because the first move already
    // started the drag. That is half of the 300 px of travel, hence the position of 0.5 below.
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->ScreenRect().y, -300 + 150) << "only vertical";
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->ScreenRect().x, 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);

    Input::QueueTouchDown(0, {50, 50});
    // Asks for 650 px when only 150 are left, so the content must stop at y 0.
    Input::QueueTouchMove(0, {50, 700});
    Input::QueueTouchUp(0);
    Frames(4);
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->ScreenRect().y, 0) << "stops at the content's bottom edge";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

    // Setting the position moves the content at once: no frame runs before the check.
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->ScreenRect().y, -300);
}

}  // namespace
}  // namespace host::testing
