/*
 * Checks the conversion of Unix seconds to local date text and fields, and the signed distance
 * from a time to now. Zone offset and clock are set by hand, and the engine is reset around each
 * test so neither carries over.
 */
#include "game/app/services/TimeManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "host/engine/Clock.h"
#include "host/engine/Engine.h"

namespace Wamelo {
namespace {

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override { host::Engine::ResetForTests(); }
    void TearDown() override { host::Engine::ResetForTests(); }
};

TEST_F(TimeManagerTest, LocalTimesFollowTheDevicesZone) {
    struct Case {
        int offset;
        std::int64_t unix;
        const char* text;
    };
    // The offset is added before the date is split: 1767225600 - 18000 falls on the evening
    // before, 19:00. The time -1 must round down to 23:59 of the previous day, and 1709251199 +
    // 3600 crosses from 29 February into March.
    for (const Case c : {Case{9 * 3600, 0, "1970/1/1 09:00"}, Case{0, 1767225600, "2026/1/1 00:00"},
                         Case{-5 * 3600, 1767225600, "2025/12/31 19:00"}, Case{0, -1, "1969/12/31 23:59"},
                         Case{3600, 1709251199, "2024/3/1 00:59"}}) {
        host::Clock::SetLocalOffsetSeconds(c.offset);
        EXPECT_EQ(TimeManager::UnixTimeToLocalTimeStringLong(c.unix), c.text) << c.unix << " at " << c.offset;
    }
    host::Clock::SetLocalOffsetSeconds(9 * 3600);
    const auto t = TimeManager::UnixTimeToLocalTime(1767225600 + 61);
    EXPECT_EQ(t, (TimeManager::LocalDateTime{2026, 1, 1, 9, 1, 1, 9 * 3600}));
}

TEST_F(TimeManagerTest, ElapsedSecondsAreWholeAndSignedAndNeverWrap) {
    // The 999 milliseconds are cut off, not rounded up.
    host::Clock::SetUnixTimeMilliseconds(1767225600999);
    EXPECT_EQ(TimeManager::GetUnixTimeNow(), 1767225600);
    EXPECT_EQ(TimeManager::GetSecondsToNowFromUnixTimeUTC(TimeManager::GetUnixTimeNow()), 0);
    EXPECT_EQ(TimeManager::GetSecondsToNowFromUnixTimeUTC(1767225600 + 90), -90);
    EXPECT_EQ(TimeManager::GetSecondsToNowFromUnixTimeUTC(1767225600 - 90), 90);
    EXPECT_LT(TimeManager::GetSecondsToNowFromUnixTimeUTC(std::numeric_limits<std::int64_t>::max()),
              -1000000000);
    // Now minus the smallest value does not fit in 64 bits, so the result stops at the maximum
    // instead of turning negative.
    EXPECT_EQ(TimeManager::GetSecondsToNowFromUnixTimeUTC(std::numeric_limits<std::int64_t>::min()),
              std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace Wamelo
