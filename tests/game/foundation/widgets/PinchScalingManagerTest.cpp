/*
 * Pinches a scrollable grid with two queued fingers and follows the zoom through its whole course:
 * it begins, tracks the distance between the fingers within the wide range, and settles into the
 * narrow one after a finger lifts. While a pinch runs, dragging on the scroll view is switched off
 * and comes back at its end. A running download or an open dialog suspends all of this. Both are
 * static state outside the pinch, so the tests that use them have to reset them.
 */
#include "game/foundation/widgets/PinchScalingManager.h"

#include <gtest/gtest.h>

#include <chrono>

#include "game/app/services/DownloadBar.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/input/Input.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "tests/game/foundation/widgets/WidgetFixture.h"
#include "tests/game/support/DialogCatalog.h"

namespace Wamelo {
namespace {

// A full-screen scroll view holding a wide grid of 100-pixel cells, zoomed between 0.5 and 3
// while pinching and settling into 1 to 2.
class PinchTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        DownloadBar::ResetForTests();
        auto canvas = host::GameObject::Create("Canvas");
        canvas->AddComponent<host::Canvas>();
        auto view = host::CreateAt(canvas, "View", {0, 0, 400, 800});
        view->AddComponent<host::Image>();
        scroll = view->AddComponent<UndraggableScrollRect>();
        scroll->SetVertical(false);
        auto content = host::CreateAt(view, "Content", {0, 0, 1600, 800});
        scroll->SetContent(host::RectTransform::Of(content));
        grid = content->AddComponent<host::GridLayoutGroup>();
        grid->SetCellSize({100, 100});
        // The order is left, right, top, bottom: the margin checked later is 10 across and 20
        // down.
        grid->SetPadding({10, 0, 20, 0});
        for (int i = 0; i < 8; ++i) host::CreateAt(content, "Cell" + std::to_string(i), {0, 0, 1, 1});
        pinch = view->AddComponent<PinchScalingManager>();
        // Only the grid and the settings are assigned. The pinch finds the scroll view and the
        // content's rectangle itself, so the scroll view must already be on the object, and a
        // frame runs before tests read either.
        pinch->_content = grid;
        pinch->_wrapper = host::RectTransform::Of(host::CreateAt(view, "Wrapper", {0, 0, 10, 10}));
        pinch->_rangeScale = {0.5f, 3.0f};
        pinch->_rangeLimitedScale = {1.0f, 2.0f};
        pinch->_tweenSecond = 0.2f;
        Frames(1);
    }
    void TearDown() override {
        DownloadBar::ResetForTests();
        WidgetTest::TearDown();
    }
    // The content point under a screen point.
    host::Vector2 Under(host::Vector2 screen) const {
        host::Vector2 local;
        EXPECT_TRUE(pinch->_contentRect->InverseTransformPoint(screen, local));
        return local;
    }
    // Fingers 0 and 1 down 100 pixels apart around x = 150.
    static void TwoDown() {
        host::Input::QueueTouchDown(0, {100, 400});
        host::Input::QueueTouchDown(1, {200, 400});
        Frames(1);
    }
    // Finger 0 stays at x = 100, so an x1 of 300 puts the fingers 200 apart, and 125 only 25.
    static void SpreadTo(float x1) {
        host::Input::QueueTouchMove(1, {x1, 400});
        Frames(1);
    }

    // A download bar as the bulk download puts it up, and its end (the bar goes at the end of
    // a frame).
    void StartDownload() {
        bar = host::GameObject::Create("DownloadBar")->AddComponent<DownloadBar>();
        bar->Init(false);
        ASSERT_TRUE(DownloadBar::IsDownloading());
    }
    void EndDownload() {
        host::Destroy(host::Ref<host::Object>(bar->GameObjectRef()));
        Frames(1);
        ASSERT_FALSE(DownloadBar::IsDownloading());
    }

    host::Ref<DownloadBar> bar;
    host::Ref<UndraggableScrollRect> scroll;
    host::Ref<host::GridLayoutGroup> grid;
    host::Ref<PinchScalingManager> pinch;
};

TEST_F(PinchTest, TheZoomFollowsTheFingersAboutThePinchCentreWithinItsRange) {
    ASSERT_EQ(pinch->_scrollView, scroll);
    // The y is negative because the content's local y grows upwards while the top padding pushes
    // the cells down.
    EXPECT_EQ(pinch->_marginTopLeft, (host::Vector2{10, -20}));
    TwoDown();
    ASSERT_TRUE(pinch->_isPinch);
    EXPECT_FALSE(scroll->IsDraggable());
    const host::Vector2 centre = pinch->_scalingCenter;
    // The centre is where finger 0 went down, not the midpoint at x = 150.
    EXPECT_EQ(centre, (host::Vector2{100, 400})) << "the pointer when the pinch began";
    const host::Vector2 before = Under(centre);

    SpreadTo(300);  // 200 apart: twice the zoom
    EXPECT_FLOAT_EQ(pinch->GetPinchScale(), 2.0f);
    EXPECT_EQ(grid->cellSize(), (host::Vector2{200, 200}));
    EXPECT_EQ(pinch->_wrapper->localScale(), (host::Vector2{2, 2}));
    // The padding keeps its size while the cells grow, so distances scale from the margin and not
    // from the content's corner. A point at x = 50 belongs at 10 + 40 × 2 = 90, and that is what
    // has to lie under the centre now.
    const host::Vector2 expected = pinch->_marginTopLeft + (before - pinch->_marginTopLeft) * 2.0f;
    const host::Vector2 after = Under(centre);
    EXPECT_NEAR(after.x, expected.x, 1e-3);
    EXPECT_NEAR(after.y, expected.y, 1e-3);

    // 500 / 100 would be 5 and 20 / 100 would be 0.2, both beyond the range of 0.5 to 3.
    SpreadTo(600);  // 500 apart: held at the top of the range
    EXPECT_FLOAT_EQ(pinch->GetPinchScale(), 3.0f);
    SpreadTo(120);  // 20 apart: held at the bottom
    EXPECT_FLOAT_EQ(pinch->GetPinchScale(), 0.5f);
}

TEST_F(PinchTest, AfterThePinchTheZoomSettlesLinearlyIntoTheLimitedRange) {
    TwoDown();
    SpreadTo(400);  // 3
    // One finger stays down: a pinch ends as soon as fewer than two remain.
    host::Input::QueueTouchUp(1);
    Frames(2);  // the lifted finger still counts in the frame it goes up
    EXPECT_FALSE(pinch->_isPinch);
    EXPECT_TRUE(scroll->IsDraggable());
    float last = pinch->GetPinchScale();
    // Going from 3 to 2 in 0.2 s takes 12 frames of 1/60 s, about 0.083 each. Ten frames therefore
    // still lie within the settle, and the zoom must fall in every one.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_LT(pinch->GetPinchScale(), last) << "frame " << i;
        last = pinch->GetPinchScale();
    }
    Frames(5);
    // One frame's share of the 0.2 s settle of a difference of 1.
    EXPECT_NEAR(pinch->GetPinchScale(), 2.0f, 1.0f / 12 + 1e-3);
    const float settled = pinch->GetPinchScale();
    Frames(5);
    EXPECT_FLOAT_EQ(pinch->GetPinchScale(), settled) << "the settle is over";
}

TEST_F(PinchTest, AZoomInsideTheLimitedRangeStaysAndAZeroDurationSettlesAtOnce) {
    TwoDown();
    // 150 / 100 lies between the limits of 1 and 2, so lifting the fingers leaves nothing to
    // settle.
    SpreadTo(250);  // 1.5
    host::Input::QueueTouchUp(1);
    host::Input::QueueTouchUp(0);
    Frames(10);
    EXPECT_FLOAT_EQ(pinch->GetPinchScale(), 1.5f);

    // Changed between two pinches, so the new duration must count for the next settle. With zero
    // there is no time to divide by, and the zoom has to jump straight to the limit.
    pinch->_tweenSecond = 0;
    host::Input::QueueTouchDown(0, {100, 400});
    host::Input::QueueTouchDown(1, {200, 400});
    Frames(1);
    // The second pinch builds on the zoom the first one left: 1.5 × 25 / 100 = 0.375.
    SpreadTo(125);  // 0.25 of the distance: 0.375, held at 0.5
    EXPECT_FLOAT_EQ(pinch->GetPinchScale(), 0.5f);
    host::Input::QueueTouchUp(1);
    Frames(2);
    EXPECT_FLOAT_EQ(pinch->GetPinchScale(), 1.0f);
}

TEST_F(PinchTest, NothingHappensWhileADownloadRunsAndAPinchInProgressIsFrozenNotEnded) {
    StartDownload();
    TwoDown();
    EXPECT_FALSE(pinch->_isPinch) << "no pinch begins while a download runs";
    // Both fingers go up before the download ends, otherwise the pair still down could start a
    // pinch by itself.
    host::Input::QueueTouchUp(1);
    host::Input::QueueTouchUp(0);
    Frames(2);

    EndDownload();
    TwoDown();
    ASSERT_TRUE(pinch->_isPinch);
    StartDownload();
    // Without the download this would double the zoom.
    SpreadTo(300);
    EXPECT_FLOAT_EQ(pinch->GetPinchScale(), 1.0f);
    // The pinch does not take notice of the lifted finger while it is frozen. It finds a single
    // finger once the download is over, and ends then.
    host::Input::QueueTouchUp(1);
    Frames(2);
    EXPECT_TRUE(pinch->_isPinch) << "frozen, not ended";
    EXPECT_FALSE(scroll->IsDraggable());
    EndDownload();
    Frames(1);
    EXPECT_FALSE(pinch->_isPinch);
    EXPECT_TRUE(scroll->IsDraggable());
}

// The distance at the start is what later distances are divided by, so a pinch cannot begin at
// zero. Here it begins at 100 apart with zoom 1, and 200 apart then gives 2.
TEST_F(PinchTest, TwoFingersOnOnePointStartNoPinch) {
    host::Input::QueueTouchDown(0, {100, 400});
    host::Input::QueueTouchDown(1, {100, 400});
    Frames(1);
    EXPECT_FALSE(pinch->_isPinch);
    SpreadTo(200);
    EXPECT_TRUE(pinch->_isPinch) << "it begins once they are apart";
    EXPECT_FLOAT_EQ(pinch->GetPinchScale(), 1.0f);
    SpreadTo(300);
    EXPECT_FLOAT_EQ(pinch->GetPinchScale(), 2.0f);
}

TEST_F(PinchTest, ADragGoingOnBeforeThePinchResumesWhenAFingerIsLifted) {
    host::Vector2 at{300, 400};
    host::Input::QueueTouchDown(0, at);
    Frames(1);
    // Five moves of 20 pixels take the finger from 300 to 200, enough for the scroll view's drag
    // to begin before the second finger lands.
    for (int i = 0; i < 5; ++i) {
        at.x -= 20;
        host::Input::QueueTouchMove(0, at);
        Frames(1);
    }
    ASSERT_TRUE(scroll->IsDragging());
    host::Input::QueueTouchDown(1, {at.x + 150, 400});
    Frames(1);
    ASSERT_TRUE(pinch->_isPinch);
    host::Input::QueueTouchUp(1);
    Frames(2);
    EXPECT_TRUE(scroll->IsDragging()) << "the first finger's drag goes on";
    // 20 frames are about 0.33 s, longer than the 0.2 s settle. After that, a change in the
    // content's position comes from the finger alone.
    Frames(20);  // the settle is over
    const float x = pinch->_contentRect->position().x;
    at.x -= 40;
    host::Input::QueueTouchMove(0, at);
    Frames(1);
    EXPECT_FLOAT_EQ(pinch->_contentRect->position().x, x - 40);
}

// A dialog class of this test's own, stored in a loopback catalog.
class PinchHoldingDialog : public DialogParent {};

TEST_F(PinchTest, AnOpenDialogFreezesThePinchUntilItCloses) {
    // Both keep static state, so they are reset before the test's own catalog is set up.
    host::Addressables::ResetForTests();
    DialogManager::ResetForTests();
    // Stands in for a stored prefab: it is handed the parent and returns a finished object that
    // carries the dialog component.
    testing::DialogCatalog catalog({{"PinchHoldingDialog", [](const host::Ref<host::GameObject>& parent) {
                                         auto o = host::GameObject::Create("PinchHoldingDialog");
                                         o->SetParent(parent);
                                         o->AddComponent<host::RectTransform>();
                                         o->AddComponent<PinchHoldingDialog>();
                                         return o;
                                     }}});
    auto open = DialogManager::Create<PinchHoldingDialog>();
    // Limited by the clock and not by a frame count, because the catalog is served over a real
    // connection. A load that never completes ends at the assertion below and does not hang the
    // test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!open.IsCompleted() && std::chrono::steady_clock::now() < deadline) Frames(1);
    ASSERT_TRUE(open.IsCompletedSuccessfully());
    ASSERT_TRUE(open.Result());
    ASSERT_EQ(DialogManager::GetDialogCount(), 1);

    TwoDown();
    SpreadTo(300);
    EXPECT_FALSE(pinch->_isPinch) << "no pinch begins while a dialog is open";
    EXPECT_FLOAT_EQ(pinch->GetPinchScale(), 1.0f);

    DialogManager::Close(open.Result());
    // Closing takes frames to finish, and the dialog count is what shows that it is done.
    Frames(2);
    ASSERT_EQ(DialogManager::GetDialogCount(), 0);
    // The fingers have been down since before the dialog closed; no new touch is needed for the
    // pinch to begin.
    SpreadTo(350);
    EXPECT_TRUE(pinch->_isPinch) << "the fingers still down start the pinch once the dialog is gone";
    // Done while the catalog still exists, as it goes out of scope at the end of the test.
    DialogManager::ResetForTests();
    host::Addressables::ResetForTests();
}

}  // namespace
}  // namespace Wamelo
