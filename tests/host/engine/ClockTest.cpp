#include <gtest/gtest.h>

#include <chrono>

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

}  // namespace
}  // namespace host::testing
