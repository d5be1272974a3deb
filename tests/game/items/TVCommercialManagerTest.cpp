/*
 * Checks how views of the TV commercial take points from the badge and how time gives them back.
 * Views go in through CMViewCount, time passes through CMUpdate once per frame, and a home entry
 * runs Initialized, which takes up the saved record and refills for the time away. The badge, the
 * record in memory, the saved copy and the clock are shared by the whole process, so each test has
 * to start from a reset manager and a set time. Expectations on the saved copy show that a change
 * was stored as well as made.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "game/foundation/save/SaveDataManager.h"
#include "game/home/room/BGTVManager.h"
#include "game/items/TVCommercialManager.h"
#include "host/engine/Clock.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo::testing {
namespace {

using Data = TVCommercialManager::CommercialData;
using SaveId = SaveDataManager::SaveId;

// 2026-01-01T12:00:00Z.
constexpr std::int64_t kNoon = host::Clock::kTestStartUnixSeconds + 12 * 3600;

class TVCommercialManagerTest : public GameTest {
protected:
    // The clock is set before the manager is reset, so nothing a test starts can see another time
    // than noon on the 1st. TearDown undoes the steps in reverse and leaves the base fixture for
    // last.
    void SetUp() override {
        GameTest::SetUp();
        host::Clock::ResetForTests();
        host::Clock::SetUnixTime(kNoon);
        TVCommercialManager::ResetForTests();
    }
    void TearDown() override {
        TVCommercialManager::ResetForTests();
        host::Clock::ResetForTests();
        GameTest::TearDown();
    }

    static int Badge() { return BGTVManager::newsCount; }
    // Reads the store anew at each call instead of looking at the record in memory. The result is
    // null when there is no record, so tests that are not sure of one assert it first.
    static std::shared_ptr<Data> Saved() {
        return SaveDataManager::Load<std::shared_ptr<Data>>(SaveId::CLS_COMMERCIAL_DATA, nullptr);
    }
    // Needs a saved record, since the pointer is not checked. The result is in whole seconds; a
    // test that cares for fractions compares the start itself.
    static std::int64_t SavedStart() {
        return Pallex::UnixEpoch::FromDateTime(Saved()->StartTime());
    }
    // Frames of the home's TV after `seconds` more on the clock.
    static void After(double seconds, int frames = 1) {
        host::Clock::Advance(seconds);
        for (int i = 0; i < frames; ++i) TVCommercialManager::CMUpdate();
    }
    // A home entry as if the process had started again: the record comes from the store.
    static void EnterHome() {
        TVCommercialManager::commercialData.reset();
        TVCommercialManager::Initialized();
    }
    // Writes the record straight to the store and leaves the one in memory alone. A test calls
    // EnterHome or CMViewCount afterwards to have it taken up.
    static void Store(std::int64_t start, int day, int views, int stock, float revision) {
        auto data = std::make_shared<Data>(Pallex::UnixEpoch::ToDateTime(start), day, views, stock, revision);
        SaveDataManager::Save(SaveId::CLS_COMMERCIAL_DATA, data);
    }
};

TEST_F(TVCommercialManagerTest, TheFirstEntryStartsTheDayWithAFullBadgeAndSavesIt) {
    EXPECT_EQ(TVCommercialManager::CommercialViewCount(), TVCommercialManager::COMMERCIAL_MAX_COUNT)
        << "nothing to count before the home has run";
    TVCommercialManager::Initialized();
    EXPECT_EQ(Badge(), 2);
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CountDay(), 1);
    EXPECT_EQ(saved->CommercialViewCount(), 0);
    EXPECT_EQ(saved->CommercialCountStock(), 2);
    EXPECT_EQ(saved->RevisionCMCountTime(), 0.0f);
    EXPECT_EQ(SavedStart(), kNoon);
    EXPECT_EQ(TVCommercialManager::CommercialViewCount(), 0);
}

TEST_F(TVCommercialManagerTest, AViewTakesAPointThatComesBackOnlyAfterMoreThanTenSeconds) {
    TVCommercialManager::Initialized();
    // Three seconds on a full badge must not count towards the next point. The view at 3 s moves
    // the start there, so the point is due past 13 s and not past 10 s.
    After(3);
    TVCommercialManager::CMViewCount();
    EXPECT_EQ(Badge(), 1);
    EXPECT_EQ(Saved()->CommercialViewCount(), 1);
    EXPECT_EQ(Saved()->CommercialCountStock(), 1);
    EXPECT_EQ(SavedStart(), kNoon + 3) << "the regain counts from the view";

    After(10.0);
    EXPECT_EQ(Badge(), 1) << "exactly ten seconds give no point yet";
    After(0.5);
    EXPECT_EQ(Badge(), 2);
    EXPECT_EQ(Saved()->RevisionCMCountTime(), 0.0f);
    // The start is now 3 + 10 + 0.5 = 13.5 s after noon. It is compared in microseconds because
    // whole seconds would lose the half.
    EXPECT_EQ(Saved()->StartTime().sinceEpoch,
              std::chrono::microseconds((kNoon + 3) * 1000000LL + 10'500'000LL))
        << "a full badge starts the next period at that moment";
    // Thirty seconds would be enough for more points, and five frames give five chances to add
    // one, yet the badge stays full.
    After(30, 5);
    EXPECT_EQ(Badge(), 2) << "never above two";
}

TEST_F(TVCommercialManagerTest, TwoQuickViewsComeBackOneEveryTenSeconds) {
    TVCommercialManager::Initialized();
    TVCommercialManager::CMViewCount();
    After(0.2);
    TVCommercialManager::CMViewCount();
    EXPECT_EQ(Badge(), 0);
    After(10.5);
    EXPECT_EQ(Badge(), 1);
    // The first point back does not restart the period. The revision goes to 10 instead, so the
    // second point is due more than 10 + 10 = 20 s after the start.
    EXPECT_EQ(Saved()->RevisionCMCountTime(), 10.0f);
    // Now 20.0 s have passed since the second view but 20.2 s since the first. A count from the
    // first view would already give the second point, so the 1 shows that each view moves the
    // start.
    After(9.5);
    EXPECT_EQ(Badge(), 1);
    After(0.5);
    EXPECT_EQ(Badge(), 2) << "20.5 s after the second view";
    EXPECT_EQ(Saved()->CommercialViewCount(), 2);
    EXPECT_EQ(Saved()->CommercialCountStock(), 0) << "the stock keeps the views; only the badge refills";
}

TEST_F(TVCommercialManagerTest, ViewsAndPointsTogetherStayWithinEight) {
    struct Case {
        int views;
        int most;
    };
    // Views and badge add up to at most 8, so 7 views leave room for 1 point and 9 views end at
    // -1.
    for (const Case c : {Case{6, 2}, Case{7, 1}, Case{8, 0}, Case{9, -1}}) {
        SCOPED_TRACE(c.views);
        TVCommercialManager::ResetForTests();
        SaveDataManager::Delete(SaveId::CLS_COMMERCIAL_DATA);
        TVCommercialManager::Initialized();
        for (int i = 0; i < c.views; ++i) TVCommercialManager::CMViewCount();
        EXPECT_EQ(Badge(), 2 - c.views) << "views are counted whatever the badge shows";
        // Each step is longer than ten seconds. Every case climbs six points, for instance from 2
        // - 9 = -7 to -1, so twenty steps go well past the place where the refill has to stop.
        for (int step = 0; step < 20; ++step) After(10.5);
        EXPECT_EQ(Badge(), c.most);
    }
}

// The point comes back at the first millisecond past ten seconds beyond the revision, for the
// record's start and revision as they stand at each frame: set anew (as after an ad view) the
// count starts over from them. A revision that is no number gives the point at once, one that
// lies beyond any clock never does.
TEST_F(TVCommercialManagerTest, ThePointComesBackAtTheFirstMillisecondPastItsTime) {
    // A negative time leaves that check out: before is -1 where the first frame already gives the
    // point, after is -1 where the point never comes.
    struct Case {
        const char* name;
        float revision;
        double before;  // seconds after the start without the point
        double after;   // and then with it
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The limit is ten seconds plus the revision, and reaching it is not enough: with 2.5 the
    // badge is still 1 at 12.5 s and becomes 2 at 12.501 s.
    const Case cases[] = {
        {"no revision", 0.0f, 10.0, 10.001},  {"one point counted", 10.0f, 20.0, 20.001},
        {"a fraction", 2.5f, 12.5, 12.501},   {"not a number", nan, -1, 0},
        {"beyond any clock", 1e30f, 1e9, -1}, {"infinite", inf, 1e9, -1},
        {"minus infinite", -inf, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVCommercialManager::ResetForTests();
        // Without the delete, Initialized would load the record of the case before, with its views
        // and its changed revision.
        SaveDataManager::Delete(SaveId::CLS_COMMERCIAL_DATA);
        host::Clock::SetUnixTime(kNoon);
        TVCommercialManager::Initialized();
        // A point has to be missing first, as a full badge has nothing to regain. The revision is
        // set after the view so that it is the one the next frame finds.
        TVCommercialManager::CMViewCount();
        TVCommercialManager::commercialData->SetRevisionCMCountTime(c.revision);
        double elapsed = 0;
        if (c.before >= 0) {
            After(c.before - elapsed);
            elapsed = c.before;
            EXPECT_EQ(Badge(), 1) << elapsed << " s";
        }
        if (c.after >= 0) {
            // Both times count from the start, so only the part not yet passed is added. For an
            // after of 0 this runs one frame without moving the clock.
            After(c.after - elapsed);
            EXPECT_EQ(Badge(), 2) << c.after << " s";
        }
    }

    // The start moved while counting: the ten seconds count from the new start.
    TVCommercialManager::ResetForTests();
    SaveDataManager::Delete(SaveId::CLS_COMMERCIAL_DATA);
    TVCommercialManager::Initialized();
    TVCommercialManager::CMViewCount();
    After(8);
    TVCommercialManager::commercialData->SetStartTime(TVCommercialManager::LocalNow());
    After(8);
    EXPECT_EQ(Badge(), 1) << "16 s after the view, 8 after the new start";
    // This makes 8 + 2.001 = 10.001 s since the new start, one millisecond past the limit.
    After(2.001);
    EXPECT_EQ(Badge(), 2);
}

TEST_F(TVCommercialManagerTest, ATimeZoneChangeDuringTheCountNeitherHastensNorDelaysThePoint) {
    for (const int hours : {1, -1}) {
        SCOPED_TRACE(hours);
        TVCommercialManager::ResetForTests();
        SaveDataManager::Delete(SaveId::CLS_COMMERCIAL_DATA);
        // The second round would otherwise begin with the offset left by the first.
        host::Clock::SetLocalOffsetSeconds(0);
        TVCommercialManager::Initialized();
        TVCommercialManager::CMViewCount();
        After(2);
        // An hour is far more than the ten seconds counted. If the two local times were simply
        // subtracted, one hour forward would give the point at once and one hour back would hold
        // it up for an hour.
        host::Clock::SetLocalOffsetSeconds(hours * 3600);
        After(5);
        EXPECT_EQ(Badge(), 1) << "seven seconds after the view";
        After(3.5);
        EXPECT_EQ(Badge(), 2) << "ten and a half seconds after the view";
    }
}

TEST_F(TVCommercialManagerTest, AnEntryRefillsForTheTimeAwayFromTheStock) {
    TVCommercialManager::Initialized();
    TVCommercialManager::CMViewCount();
    TVCommercialManager::CMViewCount();
    // No frame runs while away, so the whole refill has to come from the entry.
    After(35, 0);
    EnterHome();
    EXPECT_EQ(Badge(), 2) << "35 s away give both points at once";
    EXPECT_EQ(Saved()->CommercialCountStock(), 0);
    EXPECT_EQ(Saved()->CommercialViewCount(), 2);
    EXPECT_EQ(Saved()->RevisionCMCountTime(), 0.0f);
    EXPECT_EQ(SavedStart(), kNoon + 35);

    // 15 s away give one point.
    TVCommercialManager::CMViewCount();
    TVCommercialManager::CMViewCount();
    After(15, 0);
    EnterHome();
    // Two more views take the stock from 0 to -2, and one point for 15 s makes -1. The last badge
    // was 0 and would have given 1, so the entry counts from the stock and not from the badge.
    EXPECT_EQ(Badge(), -1);
    EXPECT_EQ(Saved()->CommercialCountStock(), -2);
}

TEST_F(TVCommercialManagerTest, ANewDayIsSeenOnlyByTheStartsDayOfTheMonthAgainstTheRecordedDay) {
    struct Case {
        const char* name;
        std::int64_t start;
        int countDay;
        bool reset;
    };
    constexpr std::int64_t day = 86400;
    // Noon is on January 1st. Recorded day 31 differs from the start's day 1 and resets; 31 days
    // earlier is December 1st, whose day is 1 again, so the record stays.
    const Case cases[] = {
        {"same day", kNoon - 3600, 1, false},
        {"start a day later than recorded", kNoon, 31, true},
        {"the 1st of the month before against day 1", kNoon - 31 * day, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three views from a full stock of 2 leave -1, so the stored numbers agree with each
        // other. A reset shows as 0 views and a stock of 2.
        Store(c.start, c.countDay, 3, -1, 0.0f);
        EnterHome();
        const auto saved = Saved();
        EXPECT_EQ(saved->CommercialViewCount(), c.reset ? 0 : 3);
        EXPECT_EQ(saved->CommercialCountStock(), c.reset ? 2 : -1);
        // Without a reset the badge depends on the time away, so it is checked only for the case
        // that resets.
        if (c.reset) {
            EXPECT_EQ(Badge(), 2);
            EXPECT_EQ(saved->CountDay(), 1);
            EXPECT_EQ(SavedStart(), kNoon);
        }
    }
}

TEST_F(TVCommercialManagerTest, ALaterDayResetsOnlyOnceAViewHasMovedTheStart) {
    // A full badge recorded on the 1st: nothing to refill, so nothing moves its start.
    Store(kNoon, 1, 3, 2, 0.0f);
    After(86400, 0);
    EnterHome();
    EXPECT_EQ(Saved()->CommercialViewCount(), 3) << "the start did not move: the same day as far as it knows";
    EXPECT_EQ(Badge(), 2);
    // The view moves the start to the 2nd while the recorded day is still 1. The next entry finds
    // 2 against 1 and starts the day anew.
    TVCommercialManager::CMViewCount();
    After(60, 0);
    EnterHome();
    EXPECT_EQ(Saved()->CommercialViewCount(), 0) << "the view moved the start to the 2nd";
    EXPECT_EQ(Saved()->CountDay(), 2);
    EXPECT_EQ(Badge(), 2);

    // A refill on a later day records that day with its new start.
    TVCommercialManager::CMViewCount();
    // At this entry the start is still on the 2nd, equal to the recorded day, so the one view is
    // kept. The refill then moves the start and the recorded day to the 3rd together.
    After(86400, 0);
    EnterHome();
    EXPECT_EQ(Badge(), 2);
    EXPECT_EQ(Saved()->CountDay(), 3);
    EXPECT_EQ(Saved()->CommercialViewCount(), 1);
}

TEST_F(TVCommercialManagerTest, TheStartKeepsItsLocalDayThroughTheStore) {
    // 20:00 UTC is 05:00 of the next day nine hours east.
    host::Clock::SetLocalOffsetSeconds(9 * 3600);
    host::Clock::SetUnixTime(host::Clock::kTestStartUnixSeconds + 20 * 3600);
    TVCommercialManager::Initialized();
    TVCommercialManager::CMViewCount();
    EXPECT_EQ(Saved()->CountDay(), 2);
    // If the start came back as its UTC day, the entry would compare 1 with the recorded 2 and
    // clear the view.
    EnterHome();
    EXPECT_EQ(Saved()->CommercialViewCount(), 1) << "read back, the start is still the 2nd: no reset";
}

TEST_F(TVCommercialManagerTest, AnUnreadableRecordCountsAsNoneAndIsReplaced) {
    const SaveDataManager::Bytes junk = {0x93, 0x01, 0x02};  // an array, not a map
    // The bytes go in under the record's own key, past SaveDataManager::Save, so the entry meets
    // them just where it looks for its record.
    host::Preferences::SetBytes(SaveDataManager::KeyOf(SaveId::CLS_COMMERCIAL_DATA), junk);
    EnterHome();
    EXPECT_EQ(Badge(), 2);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->CommercialViewCount(), 0);
    bool warned = false;
    // One matching warning is enough; other log entries do not disturb the test.
    for (const auto& e : recorder->Entries())
        if (e.level == Pallex::LogLevel::Warn && e.message.find("cannot be read") != std::string::npos) warned = true;
    EXPECT_TRUE(warned);
}

TEST_F(TVCommercialManagerTest, AViewBeforeTheHomeRanIsCountedOnTheSavedDay) {
    Store(kNoon - 60, 1, 1, 1, 0.0f);
    // Initialized has not run, so the view has to work from the stored record. Starting from 1 and
    // 1, the views go up to 2 and the stock down to 0.
    TVCommercialManager::CMViewCount();
    EXPECT_EQ(Saved()->CommercialViewCount(), 2);
    EXPECT_EQ(Saved()->CommercialCountStock(), 0);
}

}  // namespace
}  // namespace Wamelo::testing
