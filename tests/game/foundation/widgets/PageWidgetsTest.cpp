/*
 * Plays queued touches, frame by frame, against the paging scroll view, the scroll view whose
 * dragging can be switched off, the watcher for taps outside a rectangle and the carousel panel.
 * Input takes effect only when a frame runs, so the helpers pair each queued move with a frame.
 * Most expectations are pixel distances turned into a normalized position, which depends on how
 * much wider the content is than its 400-pixel view.
 */
#include "game/foundation/widgets/PageWidgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/input/Input.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "tests/game/foundation/widgets/WidgetFixture.h"

namespace Wamelo {
namespace {

class PageWidgetsTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        canvas = host::GameObject::Create("Canvas");
        canvas->AddComponent<host::Canvas>();
    }
    // A finger put down at `from` and moved horizontally by `dx` in steps of `step` pixels,
    // one frame each; lifted when `lift`.
    static void Drag(host::Vector2 from, float dx, bool lift = true, float step = 20) {
        host::Input::QueueTouchDown(0, from);
        Frames(1);
        MoveBy(from, dx, step);
        if (lift) {
            host::Input::QueueTouchUp(0);
            Frames(2);
        }
    }
    // Moves finger 0, now at `at`, horizontally by dx; `at` ends where the finger is.
    static void MoveBy(host::Vector2& at, float dx, float step = 20) {
        const int steps = static_cast<int>(std::abs(dx) / step);
        for (int i = 0; i < steps; ++i) {
            at.x += dx > 0 ? step : -step;
            host::Input::QueueTouchMove(0, at);
            Frames(1);
        }
    }
    int Errors() const {
        int n = 0;
        for (const auto& e : recorder->Entries()) n += e.level == Pallex::LogLevel::Error;
        return n;
    }
    // A scroll view of T covering (0, 0, 400, 200) with content `pages` × 400 wide.
    template <class T>
    host::Ref<T> View(int pages) {
        auto view = host::CreateAt(canvas, "View", {0, 0, 400, 200});
        view->AddComponent<host::Image>();
        auto scroll = view->AddComponent<T>();
        auto content = host::CreateAt(view, "Content", {0, 0, 400.0f * static_cast<float>(pages), 200});
        scroll->SetContent(host::RectTransform::Of(content));
        scroll->SetVertical(false);
        return scroll;
    }

    host::Ref<host::GameObject> canvas;
};

TEST_F(PageWidgetsTest, APageTurnsOnlyWhenTheDragPassesTheThreshold) {
    // Needs no object or frame, as GetNextPage works from the page count, the threshold and its
    // two arguments.
    ScrollPage page;
    page.PageNum = 5;
    page.PageThreshold = 0.3f;
    struct Case {
        float before, after, target;
    };
    // Five pages lie 0.25 apart, so the threshold of 0.3 pages is 0.075. From 0.25, a move to 0.32
    // covers 0.07 and stays on page 1, while 0.35 covers 0.1 and turns to 2. 0.5 to 0.575 is just
    // the threshold and does not turn. A long drag can pass several pages: 0.9 is 3.6 pages and
    // lands on 4.
    for (const Case c : {Case{0.25f, 0.32f, 1}, Case{0.25f, 0.35f, 2}, Case{0.25f, 0.15f, 0}, Case{0.25f, 0.25f, 1},
                         Case{0.25f, 0.9f, 4}, Case{0.75f, 0.1f, 0}, Case{0.5f, 0.575f, 2}})
        EXPECT_FLOAT_EQ(page.GetNextPage(c.before, c.after), c.target) << c.before << " -> " << c.after;
}

TEST_F(PageWidgetsTest, ADragSnapsTheViewToAWholePage) {
    auto page = View<ScrollPage>(5);
    page->PageNum = 5;
    page->PageThreshold = 0.3f;
    Frames(1);
    page->SetHorizontalNormalizedPosition(0.25f);
    // 1600 pixels of travel: 0.1 of the position is 160 pixels, 0.4 of a page.
    struct Case {
        float dx, landing;
    };
    // Each case starts where the one before landed. 80 pixels are 0.2 of a page and spring back,
    // 240 are 0.6 and turn one page, and the last 480 run past the start and stop at 0.
    for (const Case c : {Case{-80, 0.25f}, Case{-240, 0.5f}, Case{240, 0.25f}, Case{-80, 0.25f}, Case{480, 0.0f}}) {
        Drag({200, 100}, c.dx);
        EXPECT_NEAR(page->horizontalNormalizedPosition(), c.landing, 1e-4) << c.dx;
        EXPECT_FALSE(page->IsDragging());
    }
    // No frame runs between the call and the check, so the buttons move the view at once and not
    // by an animation.
    page->AddPage();
    EXPECT_NEAR(page->horizontalNormalizedPosition(), 0.25f, 1e-4);
    page->SubPage();
    EXPECT_NEAR(page->horizontalNormalizedPosition(), 0.0f, 1e-4);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(PageWidgetsTest, FewerThanTwoPagesLogOneErrorAndScrollWithoutPaging) {
    for (int pages : {1, 0}) {
        auto page = View<ScrollPage>(3);
        page->PageNum = pages;
        Frames(2);
        // Three pages of content leave 800 pixels of travel, so the 160-pixel drag adds 0.2 to
        // this 0.2. The tolerance of 0.02 is 16 pixels.
        page->SetHorizontalNormalizedPosition(0.2f);
        Drag({200, 100}, -160);
        page->AddPage();
        page->SubPage();
        EXPECT_NEAR(page->horizontalNormalizedPosition(), 0.4f, 0.02f) << "the drag moves it, nothing snaps";
        EXPECT_FLOAT_EQ(page->GetNextPage(0.2f, 0.9f), 0.0f);
        // The next round puts its view at the same place, so this one has to be gone before new
        // touches arrive.
        host::Destroy(page->GameObjectRef());
        Frames(1);
    }
    // One error for each of the two views, even though each was dragged and asked to turn pages
    // several times.
    EXPECT_EQ(Errors(), 2);
}

TEST_F(PageWidgetsTest, DraggingSwitchedOffMidGestureResumesFromWhereTheFingerIs) {
    auto scroll = View<UndraggableScrollRect>(3);
    Frames(1);
    auto content = scroll->content();
    const float start = content->position().x;
    host::Vector2 at{300, 100};
    host::Input::QueueTouchDown(0, at);
    Frames(1);
    MoveBy(at, -100);
    ASSERT_TRUE(scroll->IsDragging());
    ASSERT_EQ(scroll->_draggingTarget, scroll->GameObjectRef());
    const float afterFirst = content->position().x;
    // The bound is looser than the 100 pixels moved, which leaves room for movement spent before
    // the drag begins.
    EXPECT_LT(afterFirst, start - 60);

    // Ends the drag for the scroll view but keeps _draggingTarget, which is what lets the drag
    // begin again later.
    scroll->SetIsDraggable(false);
    EXPECT_FALSE(scroll->IsDragging());
    MoveBy(at, -60);
    EXPECT_FLOAT_EQ(content->position().x, afterFirst) << "frozen while switched off";
    scroll->SetIsDraggable(false);  // no change: nothing sent

    scroll->SetIsDraggable(true);
    EXPECT_TRUE(scroll->IsDragging()) << "the remembered drag begins again";
    // The finger has moved 100 pixels since the switch-off, 60 of them while frozen. Resuming from
    // the old touch point would make the content jump by those 60.
    MoveBy(at, -40);
    EXPECT_FLOAT_EQ(content->position().x, afterFirst - 40) << "only the movement after switching on counts";

    host::Input::QueueTouchUp(0);
    Frames(2);
    EXPECT_FALSE(scroll->_draggingTarget) << "the finished drag is forgotten";
    scroll->SetIsDraggable(false);
    scroll->SetIsDraggable(true);
    EXPECT_FALSE(scroll->IsDragging()) << "no drag to resume";
}

TEST_F(PageWidgetsTest, AFingerLiftedOutsideTheRectangleRunsTheEventItsEdgesCountAsInside) {
    auto object = host::CreateAt(canvas, "Watcher", {0, 0, 10, 10});
    auto eventer = object->AddComponent<OutSideTapEventer>();
    // The rectangle watched, x 100 to 300 and y 100 to 200, belongs to another object than the
    // watcher, whose own small rectangle plays no part in the expected results.
    eventer->_outSideTap = host::RectTransform::Of(host::CreateAt(canvas, "Inside", {100, 100, 200, 100}));
    int outside = 0;
    eventer->_onTapOutSide.AddListener([&] { ++outside; });
    struct Case {
        host::Vector2 at;
        bool isOutside;
    };
    // The first four points are the middle, two opposite corners and a third corner; the next two
    // miss an edge by half a pixel.
    for (const Case c : {Case{{200, 150}, false}, Case{{100, 100}, false}, Case{{300, 200}, false},
                         Case{{100, 200}, false}, Case{{99.5f, 150}, true}, Case{{200, 200.5f}, true},
                         Case{{10, 700}, true}}) {
        outside = 0;
        host::Input::QueueTouchDown(0, c.at);
        host::Input::QueueTouchUp(0);
        Frames(3);
        EXPECT_EQ(outside, c.isOutside ? 1 : 0) << c.at.x << "," << c.at.y;
    }

    outside = 0;
    // The same point has just counted as outside, so a count of 0 can come only from the watcher
    // being disabled.
    eventer->SetEnabled(false);
    host::Input::QueueTouchDown(0, {10, 700});
    host::Input::QueueTouchUp(0);
    Frames(3);
    EXPECT_EQ(outside, 0) << "not listening while disabled";
    eventer->SetEnabled(true);
    host::Input::QueueTouchDown(0, {10, 700});
    host::Input::QueueTouchUp(0);
    Frames(3);
    EXPECT_EQ(outside, 1);
    // With no rectangle at all, no point counts as within.
    EXPECT_FALSE(OutSideTapEventer::IsWithinRect({}, {0, 0}));
}

TEST_F(PageWidgetsTest, APanelsFrameShowsOnlyWhileItIsActive) {
    auto object = host::CreateAt(canvas, "Panel", {0, 0, 10, 10});
    auto panel = object->AddComponent<CarouselPanel>();
    panel->_frame = host::CreateAt(object, "Frame", {0, 0, 10, 10})->AddComponent<host::Image>();
    // The frame is switched through its Enabled flag; the object that carries it is left alone.
    panel->SwitchImage(false);
    EXPECT_FALSE(panel->_frame->Enabled());
    panel->SwitchImage(true);
    EXPECT_TRUE(panel->_frame->Enabled());
}

}  // namespace
}  // namespace Wamelo
