/*
 * Checks when a store review is due and what a request for one leaves behind. SetReviewActive
 * weighs the saved tutorial date, the saved review date and the journey count in the latest user
 * data diff, and puts the result in ReviewActive; RequestStoreReview acts only while that flag is
 * set. Dates are saved as text, and text that cannot be read counts as the smallest date, so a
 * missing date never holds a review back.
 */
#include "game/app/services/StoreReviewManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/api/model/UserDataSet.h"
#include "game/api/model/records/Json.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/session/APIServer.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo::testing {
namespace {

namespace M = OpenApi::Model;

constexpr std::int64_t kDay = 86400;

class StoreReviewTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        host::Engine::ResetForTests();
        StoreReviewManager::ResetForTests();
        // The diff is static in APIServer, so it is cleared before and after each test.
        APIServer::SetUserDataDiff(nullptr);
    }
    void TearDown() override {
        APIServer::SetUserDataDiff(nullptr);
        host::Engine::ResetForTests();
        GameTest::TearDown();
    }
    // The saved text of the day `daysAgo` days before today.
    static std::string DaysAgo(int daysAgo) {
        // The clock is moved back, the day is formatted by the manager's own functions and the
        // clock is restored. For 3 days it goes back 259200 seconds. Without the restore, the
        // rules would later compare against the wrong today.
        const std::int64_t now = host::Clock::UnixTimeSeconds();
        host::Clock::SetUnixTime(now - daysAgo * kDay);
        const std::string text = StoreReviewManager::FormatDate(StoreReviewManager::Today());
        host::Clock::SetUnixTime(now);
        return text;
    }
    // Builds a diff with one updated journey record holding the given count, or with an empty
    // "updated" object for nullopt.
    static void LastResultJourneys(std::optional<int> journeys) {
        const std::string updated =
            journeys
                ? R"({"user_zell": [{"status": 0, "comeback_time": 0, "season": 1, "destination_count": 1,
                           "zell_count": )" +
                      std::to_string(*journeys) + "}]}"
                : std::string("{}");
        APIServer::SetUserDataDiff(std::make_shared<M::UserDataDiff>(
            Json::Read<M::UserDataDiff>(R"({"created": {}, "updated": )" + updated + R"(, "removed": {}})")));
    }
};

TEST_F(StoreReviewTest, TheDateRulesDecideWhetherAReviewIsDue) {
    struct Case {
        const char* name;
        std::optional<int> tutorialDaysAgo;  // none: never saved
        std::optional<int> reviewDaysAgo;
        std::optional<int> journeys;  // none: the diff updated no journey
        bool due;
    };
    // The pairs of cases mark the limits: 2 journeys are too few and 3 are enough; a review 119
    // days old blocks and one 120 days old does not. A tutorial cleared yesterday is too recent,
    // one cleared three days ago is not.
    const Case cases[] = {
        {"third journey, tutorial three days ago, no review yet", 3, std::nullopt, 3, true},
        {"no saved dates at all", std::nullopt, std::nullopt, 3, true},
        {"tutorial cleared today", 0, std::nullopt, 10, false},
        {"tutorial cleared yesterday", 1, std::nullopt, 10, false},
        {"second journey", 3, std::nullopt, 2, false},
        {"reviewed 119 days ago", 300, 119, 5, false},
        {"reviewed 120 days ago", 300, 120, 5, true},
        {"a diff without a journey", 3, std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Engine::ResetForTests();
        // Dates from the case before would otherwise stay saved, and the second case needs both of
        // them missing.
        SaveDataManager::DeleteAll();
        if (c.tutorialDaysAgo)
            SaveDataManager::SaveString(SaveDataManager::SaveId::STR_TUTORIAL_DATE,
                                        DaysAgo(*c.tutorialDaysAgo));
        if (c.reviewDaysAgo)
            SaveDataManager::SaveString(SaveDataManager::SaveId::STR_REVIEW_DATE, DaysAgo(*c.reviewDaysAgo));
        LastResultJourneys(c.journeys);
        auto review = StoreReviewManager::Instance();
        review->SetReviewActive();
        EXPECT_EQ(review->ReviewActive, c.due);
    }
}

TEST_F(StoreReviewTest, ARequestStampsTodayAndClearsTheRequestAndNothingHappensWhenNotDue) {
    auto review = StoreReviewManager::Instance();
    review->RequestStoreReview();
    EXPECT_FALSE(SaveDataManager::Exists(SaveDataManager::SaveId::STR_REVIEW_DATE)) << "not due: nothing";
    // Set by hand, so the request is tested apart from the date rules.
    review->ReviewActive = true;
    review->RequestStoreReview();
    EXPECT_FALSE(review->ReviewActive);
    EXPECT_EQ(SaveDataManager::LoadString(SaveDataManager::SaveId::STR_REVIEW_DATE), DaysAgo(0));
    EXPECT_EQ(StoreReviewManager::ReviewDate(), StoreReviewManager::Today());
}

TEST_F(StoreReviewTest, DatesAreReadAsSavedAndAnythingElseCountsAsTheSmallestDate) {
    EXPECT_EQ(StoreReviewManager::ParseDate("2025/02/28"), (StoreReviewManager::Date{2025, 2, 28}));
    // Covers empty text, wrong separators, a day and a month that do not exist, and a valid date
    // with a character after it.
    for (const char* bad : {"", "2025-02-28", "2025/02/30", "2025/13/01", "2025/02/28x"})
        EXPECT_EQ(StoreReviewManager::ParseDate(std::string(bad)), StoreReviewManager::Date{}) << bad;
    EXPECT_EQ(StoreReviewManager::ParseDate(std::nullopt), StoreReviewManager::Date{});
    EXPECT_EQ(StoreReviewManager::FormatDate({}), "0001/01/01");
}

}  // namespace
}  // namespace Wamelo::testing
