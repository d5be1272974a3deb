#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "EngineFixture.h"
#include "host/engine/Clock.h"

namespace host::testing {
namespace {

using ClockTest = EngineTest;

TEST_F(ClockTest, ManualFramesAdvanceFrameTimeAndWallTimeTogether) {
    Clock::UseManual(1000);
    Clock::SetFrameDelta(0.25);
    engine().Run(4);
    EXPECT_EQ(Clock::FrameCount(), 4);
    EXPECT_DOUBLE_EQ(Clock::Time(), 1.0);
    EXPECT_DOUBLE_EQ(Clock::DeltaTime(), 0.25);
    EXPECT_EQ(Clock::UnixTimeSeconds(), 1001);
    EXPECT_EQ(Clock::UnixTimeMilliseconds(), 1001000);
    EXPECT_DOUBLE_EQ(Clock::RealtimeSinceStartup(), 1.0);
}

TEST_F(ClockTest, TimeScaleScalesGameTimeOnly) {
    Clock::SetFrameDelta(0.5);
    Clock::SetTimeScale(2);
    engine().RunFrame();
    EXPECT_DOUBLE_EQ(Clock::DeltaTime(), 1.0);
    EXPECT_DOUBLE_EQ(Clock::UnscaledDeltaTime(), 0.5);
    Clock::SetTimeScale(0);
    engine().RunFrame();
    EXPECT_DOUBLE_EQ(Clock::Time(), 1.0);
    EXPECT_DOUBLE_EQ(Clock::UnscaledTime(), 1.0);
    Clock::SetTimeScale(-3);
    EXPECT_DOUBLE_EQ(Clock::TimeScale(), 0);
}

TEST_F(ClockTest, AdvanceMovesWallAndRealTimeWithoutAFrame) {
    const auto start = Clock::UnixTimeSeconds();
    EXPECT_EQ(start, Clock::kTestStartUnixSeconds);
    Clock::Advance(1801);
    EXPECT_EQ(Clock::UnixTimeSeconds(), start + 1801);
    EXPECT_DOUBLE_EQ(Clock::RealtimeSinceStartup(), 1801);
    EXPECT_EQ(Clock::FrameCount(), 0);
    EXPECT_DOUBLE_EQ(Clock::Time(), 0);
    Clock::SetUnixTimeMilliseconds(-1500);  // before the epoch, still floored correctly
    EXPECT_EQ(Clock::UnixTimeSeconds(), -2);
}

// The frame's wall time follows every move of the manual clock and every frame, and floors
// before the epoch as the clock does.
TEST_F(ClockTest, TheFramesWallTimeFollowsEachMoveAndEachFrame) {
    struct Step {
        const char* what;
        void (*move)();
        std::int64_t millis;
    };
    const std::int64_t start = Clock::kTestStartUnixSeconds * 1000;
    const Step steps[] = {
        {"as reset", [] {}, start},
        {"a frame", [] { Engine::Instance().RunFrame(); }, start + 250},
        {"advanced", [] { Clock::Advance(1.5); }, start + 1750},
        {"set", [] { Clock::SetUnixTimeMilliseconds(5'000'999); }, 5'000'999},
        {"before the epoch", [] { Clock::SetUnixTimeMilliseconds(-1500); }, -1500},
        {"manual anew", [] { Clock::UseManual(1000); }, 1'000'000},
        {"another frame", [] { Engine::Instance().RunFrame(); }, 1'000'250},
    };
    Clock::SetFrameDelta(0.25);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.move();
        EXPECT_EQ(Clock::FrameUnixTimeMilliseconds(), step.millis);
        EXPECT_EQ(Clock::FrameUnixTimeMilliseconds(), Clock::UnixTimeMilliseconds());
        EXPECT_EQ(Clock::FrameUnixTimeSeconds(), Clock::UnixTimeSeconds());
    }
}

// On the real clock the later reads of a frame answer its first one, however the clock moves
// meanwhile; the next frame reads it again.
TEST_F(ClockTest, OnTheRealClockAFrameReadsTheWallTimeOnce) {
    Clock::UseReal();
    engine().RunFrame();
    const std::int64_t first = Clock::FrameUnixTimeMilliseconds();
    const std::int64_t firstSeconds = Clock::FrameUnixTimeSeconds();
    // Until the clock shows a later millisecond (no fixed sleep: the clock is watched).
    std::int64_t later = Clock::UnixTimeMilliseconds();
    while (later <= first) later = Clock::UnixTimeMilliseconds();
    ASSERT_GT(later, first);
    EXPECT_EQ(Clock::FrameUnixTimeMilliseconds(), first);
    EXPECT_EQ(Clock::FrameUnixTimeSeconds(), firstSeconds);
    engine().RunFrame();
    EXPECT_GE(Clock::FrameUnixTimeMilliseconds(), later);
}

TEST_F(ClockTest, LocalOffsetIsSetInManualModeAndRealTimeTracksTheSystem) {
    EXPECT_EQ(Clock::LocalOffsetSeconds(), 0);
    Clock::SetLocalOffsetSeconds(9 * 3600);
    EXPECT_EQ(Clock::LocalOffsetSeconds(), 9 * 3600);

    Clock::UseReal();
    const auto system =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    EXPECT_NEAR(static_cast<double>(Clock::UnixTimeSeconds()), static_cast<double>(system), 2.0);
    engine().RunFrame();
    EXPECT_LE(Clock::UnscaledDeltaTime(), Clock::kMaximumDeltaTime);
}

TEST_F(ClockTest, FixedStepKeepsPositiveValues) {
    EXPECT_DOUBLE_EQ(Clock::FixedDeltaTime(), 0.02);
    Clock::SetFixedDeltaTime(0);
    EXPECT_DOUBLE_EQ(Clock::FixedDeltaTime(), 0.02);
    Clock::SetFixedDeltaTime(0.01);
    EXPECT_DOUBLE_EQ(Clock::FixedDeltaTime(), 0.01);
}

// The frame loop reads and advances the clock without a lock; another thread reading it
// meanwhile sees every value whole (frame time stays a multiple of an exact frame delta)
// and never going back.
TEST_F(ClockTest, ReadsFromAnotherThreadWhileFramesAdvanceSeeWholeValuesThatNeverGoBack) {
    Clock::SetFrameDelta(0.25);
    engine().RunFrame();  // the delta the reader expects is in place from here on
    std::atomic<bool> done{false};
    std::atomic<int> faults{0};
    std::atomic<long> reads{0};
    std::thread reader([&] {
        double lastTime = 0, lastUnscaled = 0, lastReal = 0;
        std::int64_t lastFrame = 0, lastUnixMs = 0;
        while (!done.load()) {
            const double time = Clock::Time(), unscaled = Clock::UnscaledTime(),
                         real = Clock::RealtimeSinceStartup();
            const std::int64_t frame = Clock::FrameCount(), unixMs = Clock::UnixTimeMilliseconds();
            if (time < lastTime || unscaled < lastUnscaled || real < lastReal || frame < lastFrame ||
                unixMs < lastUnixMs)
                faults.fetch_add(1);
            if (std::fmod(time, 0.25) != 0 || std::fmod(unscaled, 0.25) != 0 || Clock::DeltaTime() != 0.25)
                faults.fetch_add(1);
            lastTime = time, lastUnscaled = unscaled, lastReal = real, lastFrame = frame, lastUnixMs = unixMs;
            reads.fetch_add(1);
        }
    });
    for (int i = 0; i < 20000; ++i) {
        Clock::BeginFrame();
        if (i % 100 == 0) Clock::Advance(1);
    }
    while (reads.load() < 100) std::this_thread::yield();
    done.store(true);
    reader.join();
    EXPECT_EQ(faults.load(), 0);
    EXPECT_EQ(Clock::FrameCount(), 20001);
    EXPECT_DOUBLE_EQ(Clock::Time(), 20001 * 0.25);
    EXPECT_DOUBLE_EQ(Clock::RealtimeSinceStartup(), 20001 * 0.25 + 200);
    EXPECT_EQ(Clock::UnixTimeMilliseconds(), (Clock::kTestStartUnixSeconds + 200) * 1000 + 20001 * 250);
}

}  // namespace
}  // namespace host::testing
