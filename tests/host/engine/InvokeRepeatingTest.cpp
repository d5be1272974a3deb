/*
 * Checks a component's repeated calls against frame time: when they fall due, what ends them and
 * what happens when one fails. The fixture fixes the frame length and makes one Ticker on a fresh
 * engine; tests start repetitions on it, run frames and count calls. With frames of a known
 * length, delays and periods turn into frame numbers that can be compared exactly.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "EngineFixture.h"
#include "host/engine/Clock.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"

namespace host::testing {
namespace {

class Ticker : public Component {};

// Frames of a quarter second, so frame time is exact: frame k ends at 0.25 k seconds.
class InvokeRepeatingTest : public EngineTest {
protected:
    void SetUp() override {
        // The engine reset has to come first, so that it does not undo the frame length or remove
        // the ticker set up after it.
        EngineTest::SetUp();
        Clock::SetFrameDelta(0.25);
        ticker = GameObject::Create("Carousel")->AddComponent<Ticker>();
    }
    // The frames (1-based) in which the counter moved, over `frames` frames.
    std::vector<int> FramesThatCalled(const int& counter, int frames) {
        // The counter is a reference, so changes made by the callback during RunFrame are seen
        // here. A frame is listed once, however many calls it made.
        std::vector<int> out;
        for (int f = 1; f <= frames; ++f) {
            const int before = counter;
            engine().RunFrame();
            if (counter != before) out.push_back(f);
        }
        return out;
    }
    Ref<Ticker> ticker;
};

TEST_F(InvokeRepeatingTest, FirstCallAfterTheDelayThenEveryPeriodUntilCancelled) {
    int calls = 0;
    const auto handle = ticker->InvokeRepeating([&] { ++calls; }, 1.0, 0.5);
    EXPECT_TRUE(ticker->IsInvoking(handle));
    // The delay of 1.0 s ends with frame 4, and 0.5 s is two frames, so calls follow in 6 and 8.
    // The next would come in frame 10.
    EXPECT_EQ(FramesThatCalled(calls, 9), (std::vector<int>{4, 6, 8}));
    ticker->CancelInvoke(handle);
    EXPECT_FALSE(ticker->IsInvoking());
    // Six more frames would have had calls in frames 10, 12 and 14.
    EXPECT_TRUE(FramesThatCalled(calls, 6).empty());
}

TEST_F(InvokeRepeatingTest, EachStartIsOneMoreRepetitionAndCancelStopsThemAll) {
    std::vector<char> order;
    ticker->InvokeRepeating([&] { order.push_back('a'); }, 0.5, 0.5);
    ticker->InvokeRepeating([&] { order.push_back('b'); }, 0.5, 0.5);
    // Both fall due at the end of frame 2 and are called in the order they were started.
    engine().Run(2);
    EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));
    ticker->CancelInvoke();
    engine().Run(4);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(InvokeRepeatingTest, GoesOnWhileDisabledOrInactiveAndEndsWithTheComponent) {
    int calls = 0;
    // The period equals one frame, so the count matches the number of frames run: one with the
    // component disabled, one with its object inactive as well.
    ticker->InvokeRepeating([&] { ++calls; }, 0.25, 0.25);
    ticker->SetEnabled(false);
    engine().RunFrame();
    ticker->gameObject().SetActive(false);
    engine().RunFrame();
    EXPECT_EQ(calls, 2);
    // The object is active again, so only Destroy can account for the call missing from the next
    // frame.
    ticker->gameObject().SetActive(true);
    Destroy(ticker);
    engine().RunFrame();
    EXPECT_EQ(calls, 2) << "no call once Destroy is asked for";
    engine().Run(3);
    EXPECT_EQ(calls, 2);

    // Destroying the object (here its parent) ends its components' repetitions too.
    auto parent = GameObject::Create("Dialog");
    auto child = GameObject::Create("Banner");
    child->SetParent(parent);
    auto banner = child->AddComponent<Ticker>();
    banner->InvokeRepeating([&] { ++calls; }, 0.25, 0.25);
    engine().RunFrame();
    EXPECT_EQ(calls, 3);
    Destroy(parent);
    engine().Run(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(InvokeRepeatingTest, FrameTimeDecides) {
    int calls = 0;
    ticker->InvokeRepeating([&] { ++calls; }, 0, 0.1);
    engine().RunFrame();  // 0.25 s: the calls due at 0, 0.1 and 0.2
    EXPECT_EQ(calls, 3);
    // Game time stands still at 0.25 s, so the next call, due at 0.3 s, is never reached.
    Clock::SetTimeScale(0);
    engine().Run(10);
    EXPECT_EQ(calls, 3) << "stopped time calls nothing";
}

TEST_F(InvokeRepeatingTest, AFailingCallIsLoggedAndTheRepetitionGoesOn) {
    int calls = 0;
    ticker->InvokeRepeating([&] {
        // Counted before the throw, so 3 calls in 3 frames show that a failure does not end the
        // repetition.
        ++calls;
        throw std::runtime_error("step broke");
    }, 0.25, 0.25);
    engine().Run(3);
    EXPECT_EQ(calls, 3);
    const auto errors = Log::Capture(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "InvokeRepeating on Ticker failed: step broke");

    // A period must be above zero, since a frame makes up all calls that are due and a period of 0
    // would never run out of them. Bad arguments are refused here at the start, not at the first
    // call.
    EXPECT_THROW(ticker->InvokeRepeating([] {}, 1, 0), std::invalid_argument);
    EXPECT_THROW(ticker->InvokeRepeating([] {}, 1, -1), std::invalid_argument);
    EXPECT_THROW(ticker->InvokeRepeating(nullptr, 1, 1), std::invalid_argument);
}

}  // namespace
}  // namespace host::testing
