/*
 * Checks the conversion between Unix seconds and date-times whose reading is kept as microseconds
 * since the epoch plus a kind. Local and unspecified readings are shifted by the zone's offset and
 * UTC ones are not. The fixture sets the process time zone for a test through TZ and restores it
 * in TearDown, so each test that relies on the real clock calls UseZone first.
 */
#include "framework/core/UnixEpoch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "framework/core/Exceptions.h"
#include "host/engine/Clock.h"

namespace Pallex {
namespace {

using std::chrono::microseconds;
using std::chrono::seconds;
using Kind = UnixEpoch::DateTimeKind;

// Runs a test under a fixed time zone and puts the old one back.
class ZoneFixture : public ::testing::Test {
protected:
    void UseZone(const char* zone) {
        // Only the first call saves the old zone, so a test may switch zones several times and
        // still get back the one it started with.
        if (!saved_) {
            const char* old = std::getenv("TZ");
            saved_ = old ? std::optional<std::string>(old) : std::optional<std::string>(std::string());
            hadZone_ = old != nullptr;
        }
        setenv("TZ", zone, 1);
        // The C library takes up a changed TZ through tzset, so the call has to follow each
        // change.
        tzset();
        host::Clock::UseReal();
    }
    void TearDown() override {
        if (saved_) {
            // A TZ that was not set before is removed again, since an empty TZ does not mean the
            // same as none.
            if (hadZone_)
                setenv("TZ", saved_->c_str(), 1);
            else
                unsetenv("TZ");
            tzset();
        }
        host::Clock::ResetForTests();
    }

private:
    std::optional<std::string> saved_;
    bool hadZone_ = false;
};

TEST_F(ZoneFixture, ToDateTimeGivesLocalTimeAndRoundTrips) {
    // In TZ strings the sign is reversed: JST-9 lies nine hours ahead of UTC, which is why second
    // 0 reads as 9 * 3600.
    UseZone("JST-9");
    const UnixEpoch::DateTime zero = UnixEpoch::ToDateTime(0);
    EXPECT_EQ(zero.kind, Kind::Local);
    EXPECT_EQ(zero.sinceEpoch, seconds(9 * 3600));
    EXPECT_EQ(UnixEpoch::FromDateTime(zero), 0);

    // The third value is nine hours short of the end of year 9999, so that its local reading is
    // the last second that fits. The fourth is the start of year 1 in UTC.
    for (const std::int64_t s : {1700000000LL, -86400LL, 253402300799LL - 9 * 3600, -62135596800LL}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(UnixEpoch::FromDateTime(UnixEpoch::ToDateTime(s)), s);
    }
}

TEST_F(ZoneFixture, KindsDecideWhetherLocalOffsetApplies) {
    UseZone("EST5EDT,M3.2.0,M11.1.0");
    const microseconds noon(seconds(1720000000));  // a summer moment: UTC-4
    EXPECT_EQ(UnixEpoch::FromDateTime({noon, Kind::Utc}), 1720000000);
    // A local reading in UTC-4 is four hours behind UTC, so turning it into Unix seconds adds four
    // hours.
    EXPECT_EQ(UnixEpoch::FromDateTime({noon, Kind::Local}), 1720000000 + 4 * 3600);
    EXPECT_EQ(UnixEpoch::FromDateTime({noon, Kind::Unspecified}), 1720000000 + 4 * 3600);
    // Winter uses the standard offset.
    EXPECT_EQ(UnixEpoch::ToDateTime(1700000000).sinceEpoch, seconds(1700000000 - 5 * 3600));
    EXPECT_EQ(UnixEpoch::FromDateTime(UnixEpoch::ToDateTime(1720000000)), 1720000000);
}

TEST_F(ZoneFixture, TheHostClocksZoneDecides) {
    host::Clock::UseManual(host::Clock::kTestStartUnixSeconds);
    // With the manual clock the offset comes from the clock and TZ plays no part.
    host::Clock::SetLocalOffsetSeconds(-3 * 3600);
    EXPECT_EQ(UnixEpoch::ToDateTime(0).sinceEpoch, seconds(-3 * 3600));
    EXPECT_EQ(UnixEpoch::FromDateTime({microseconds(0), Kind::Local}), 3 * 3600);
}

TEST_F(ZoneFixture, FromDateTimeTruncatesTowardZero) {
    UseZone("UTC0");
    EXPECT_EQ(UnixEpoch::FromDateTime({microseconds(1900000), Kind::Utc}), 1);
    // Rounding down would give -2 here; dropping the fraction gives -1.
    EXPECT_EQ(UnixEpoch::FromDateTime({microseconds(-1900000), Kind::Utc}), -1);
    EXPECT_EQ(UnixEpoch::FromDateTime(UnixEpoch::EpochTime()), 0);
}

TEST_F(ZoneFixture, SecondsOutsideTheYearsRaiseRangeError) {
    UseZone("UTC0");
    EXPECT_NO_THROW(UnixEpoch::ToDateTime(UnixEpoch::MaxSeconds));
    EXPECT_THROW(UnixEpoch::ToDateTime(UnixEpoch::MaxSeconds + 1), ArgumentOutOfRangeException);
    EXPECT_THROW(UnixEpoch::ToDateTime(UnixEpoch::MinSeconds - 1), ArgumentOutOfRangeException);
    UseZone("JST-9");
    // The same second that was accepted under UTC fails here, because its local reading lies nine
    // hours past the last year.
    EXPECT_THROW(UnixEpoch::ToDateTime(UnixEpoch::MaxSeconds), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Pallex
