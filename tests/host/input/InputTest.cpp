#include "host/input/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/engine/gui/TouchInput.h"

namespace host {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::ResetForTests(); }
    void TearDown() override { Input::ResetForTests(); }
};

TEST_F(InputTest, EachFingerTakesOneEventPerFrameWithPhasesAndMovement) {
    Input::QueueTouchDown(0, {10, 10});
    Input::QueueTouchMove(0, {15, 30});
    Input::QueueTouchUp(0);
    Input::QueueTouchDown(1, {100, 100});

    const std::vector<std::pair<TouchPhase, Vector2>> finger0 = {
        {TouchPhase::Began, {0, 0}}, {TouchPhase::Moved, {5, 20}}, {TouchPhase::Ended, {0, 0}}};
    for (size_t frame = 0; frame < finger0.size(); ++frame) {
        Input::Tick();
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, finger0[frame].first) << frame;
        EXPECT_EQ(t.deltaPosition, finger0[frame].second) << frame;
        if (frame == 0) {
            EXPECT_EQ(Input::touchCount(), 2);
            EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
        } else {
            EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
        }
    }
    EXPECT_EQ(Input::mousePosition(), Vector2(15, 30));
    ASSERT_EQ(gui::TouchInput::TouchCount(), 2) << "the immediate-mode GUI sees the same touches";
    EXPECT_EQ(gui::TouchInput::GetTouch(0).phase, gui::TouchPhase::Ended);
    Input::Tick();
    EXPECT_EQ(Input::touchCount(), 1) << "an ended touch is gone the next frame";
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    EXPECT_FALSE(Input::HasQueuedEvents());
}

// Fingers whose queues run dry at different frames, one queued again after it ran dry:
// each event lands in its own frame, and events wait exactly until the last has landed.
TEST_F(InputTest, EveryQueuedEventLandsWhicheverFingerItIsFor) {
    Input::QueueTouchDown(0, {1, 1});
    Input::QueueTouchUp(0);
    Input::QueueTouchDown(5, {50, 50});
    Input::QueueTouchMove(5, {60, 50});
    Input::QueueTouchMove(5, {70, 50});
    Input::QueueTouchUp(5);
    Input::QueueTouchDown(9, {90, 90});
    const std::vector<TouchPhase> finger5 = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                             TouchPhase::Ended};
    for (size_t frame = 0; frame < finger5.size(); ++frame) {
        EXPECT_TRUE(Input::HasQueuedEvents()) << frame;
        Input::Tick();
        const auto& touches = Input::touches();
        const auto five =
            std::find_if(touches.begin(), touches.end(), [](const Touch& t) { return t.fingerId == 5; });
        ASSERT_NE(five, touches.end()) << frame;
        EXPECT_EQ(five->phase, finger5[frame]) << frame;
    }
    ASSERT_EQ(Input::touchCount(), 2) << "finger 0 came and went";
    EXPECT_EQ(Input::GetTouch(1).fingerId, 9);
    EXPECT_FALSE(Input::HasQueuedEvents());

    Input::QueueTouchDown(0, {3, 3});
    EXPECT_TRUE(Input::HasQueuedEvents());
    Input::Tick();
    EXPECT_FALSE(Input::HasQueuedEvents());
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(3, 3));
}

TEST_F(InputTest, TouchesKeepTheOrderFingersCameDownInAndCloseUpWhenOneLifts) {
    // Finger ids are the device's, not indexes: the second finger down is touch 1 even
    // when its id is lower, and once the first lifts it becomes touch 0 and the pointer.
    Input::QueueTouchDown(7, {100, 100});
    Input::Tick();
    Input::QueueTouchDown(2, {300, 100});
    Input::Tick();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // A finger that is already down cannot come down again.
    Input::QueueTouchDown(7, {500, 500});
    Input::QueueTouchMove(2, {320, 100});
    Input::Tick();
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 100));
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(20, 0));
    Input::QueueTouchUp(7);
    Input::Tick();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::Tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::mousePosition(), Vector2(320, 100));
}

// The immediate-mode GUI's view matches Input's touches field for field, every frame,
// as fingers come and go (its storage is kept from frame to frame), and empties once the
// last finger's end has been seen.
TEST_F(InputTest, GuiTouchViewFollowsFingersThatComeAndGo) {
    auto expectSameView = [](int frame) {
        ASSERT_EQ(gui::TouchInput::TouchCount(), Input::touchCount()) << "frame " << frame;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            const gui::Touch g = gui::TouchInput::GetTouch(i);
            EXPECT_EQ(g.fingerId, t.fingerId) << "frame " << frame << " touch " << i;
            EXPECT_EQ(g.position.x, t.position.x) << "frame " << frame << " touch " << i;
            EXPECT_EQ(g.position.y, t.position.y) << "frame " << frame << " touch " << i;
            EXPECT_EQ(g.deltaPosition.x, t.deltaPosition.x) << "frame " << frame << " touch " << i;
            EXPECT_EQ(g.deltaPosition.y, t.deltaPosition.y) << "frame " << frame << " touch " << i;
            EXPECT_EQ(static_cast<int>(g.phase), static_cast<int>(t.phase)) << "frame " << frame << " touch " << i;
        }
    };
    Input::QueueTouchDown(0, {10, 20});
    Input::QueueTouchMove(0, {30, 20});
    Input::QueueTouchUp(0);
    Input::QueueTouchDown(0, {5, 5});  // the same finger again, after its lift
    Input::QueueTouchDown(1, {200, 300});
    Input::QueueTouchDown(2, {400, 500});
    Input::QueueTouchCancel(2);
    Input::QueueTouchMove(1, {210, 290});
    Input::QueueTouchUp(1);
    std::vector<int> counts;
    for (int frame = 0; frame < 7; ++frame) {
        Input::Tick();
        counts.push_back(Input::touchCount());
        expectSameView(frame);
    }
    // Three down; two moved and one cancelled; two ended; finger 0 down again, then held.
    EXPECT_EQ(counts, (std::vector<int>{3, 3, 2, 1, 1, 1, 1}));
    EXPECT_EQ(gui::TouchInput::GetTouch(0).fingerId, 0);
    EXPECT_EQ(gui::TouchInput::GetTouch(0).phase, gui::TouchPhase::Stationary);
    Input::QueueTouchUp(0);
    Input::Tick();
    expectSameView(7);
    EXPECT_EQ(gui::TouchInput::GetTouch(0).phase, gui::TouchPhase::Ended);
    Input::Tick();
    EXPECT_EQ(gui::TouchInput::TouchCount(), 0) << "no finger left: the view is empty";
    // With no finger down the view is left to whoever feeds it directly.
    gui::TouchInput::SetTouches({gui::Touch{9, {1, 1}, {}, gui::TouchPhase::Began}});
    Input::Tick();
    EXPECT_EQ(gui::TouchInput::TouchCount(), 1);
}

TEST_F(InputTest, KeyPressIsDownOneFrameAndUpTheNext) {
    Input::QueueKeyPress(KeyCode::Escape);
    EXPECT_TRUE(Input::HasQueuedEvents());
    Input::Tick();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::Tick();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Input::Tick();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    // A move or release of a finger that is not down changes nothing.
    Input::QueueTouchMove(3, {1, 1});
    Input::Tick();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TypedTextChunksLastOneFrameEach) {
    Input::QueueText("ab");
    Input::QueueText("");  // nothing typed is no chunk
    Input::QueueText("c\n");
    EXPECT_TRUE(Input::HasQueuedEvents());
    std::vector<std::string> frames;
    for (int i = 0; i < 3; ++i) {
        Input::Tick();
        frames.push_back(Input::inputString());
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"ab", "c\n", ""}));
    EXPECT_FALSE(Input::HasQueuedEvents());
}

TEST_F(InputTest, FingerUpListenersHearLiftedAndCancelledFingersOnce) {
    std::vector<std::pair<int, TouchPhase>> heard;
    const auto id = Input::AddFingerUpListener([&](const Touch& t) { heard.emplace_back(t.fingerId, t.phase); });
    Input::QueueTouchDown(0, {1, 1});
    Input::QueueTouchDown(1, {2, 2});
    Input::QueueTouchUp(0);
    Input::QueueTouchCancel(1);
    Input::Tick();
    EXPECT_TRUE(heard.empty());
    Input::Tick();
    Input::Tick();
    EXPECT_EQ(heard, (std::vector<std::pair<int, TouchPhase>>{{0, TouchPhase::Ended}, {1, TouchPhase::Canceled}}));
    Input::RemoveFingerUpListener(id);
    Input::QueueTouchDown(0, {1, 1});
    Input::QueueTouchUp(0);
    Input::Tick();
    Input::Tick();
    EXPECT_EQ(heard.size(), 2u) << "a removed listener hears nothing";
    EXPECT_THROW(Input::AddFingerUpListener(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace host
