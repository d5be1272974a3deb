/*
 * Checks which event and which title logo count as current at a fixed clock time, and how the
 * logo's id is kept in the save data. Install() fills the master data with rows whose times are
 * set relative to kNow. The lookups then pick among the rows running at that second, and zero
 * means none. Looking up the logo also writes its id, which GetSaveEventId() reads back.
 */
#include "game/foundation/events/EventUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "host/engine/Clock.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo {
namespace {

namespace M = OpenApi::Model;
using SaveId = SaveDataManager::SaveId;

constexpr std::int64_t kNow = host::Clock::kTestStartUnixSeconds;

// Turns plain rows into the shared list form the master data setters take, moving each row. An
// empty vector gives an empty list, not a null one.
template <class R>
M::List<R> L(std::vector<R> rows) {
    auto list = std::make_shared<std::vector<std::shared_ptr<R>>>();
    for (R& row : rows) list->push_back(std::make_shared<R>(std::move(row)));
    return list;
}

class EventUtilTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WameloMasterData::ResetForTests();
        host::Clock::SetUnixTime(kNow);
        // Nine hours is 32400 seconds, far more than the 100 seconds the longest windows reach, so
        // a comparison in local time would pick the wrong rows.
        host::Clock::SetLocalOffsetSeconds(9 * 3600);
    }
    void TearDown() override {
        WameloMasterData::ResetForTests();
        GameTest::TearDown();
    }
    void Install(std::vector<M::Event> events, std::vector<M::TitleLogo> logos) {
        auto md = std::make_shared<M::MasterData>();
        md->SetMessage(L<M::Message>({}));
        md->SetVarEvent(L(std::move(events)));
        md->SetTitleLogo(L(std::move(logos)));
        WameloMasterData::Init(md);
    }
};

TEST_F(EventUtilTest, OverlappingEventsGiveTheLastAndOverlappingLogosTheFirst) {
    // Event 3 is last in the list but ended a second ago, so the last one still running is 2.
    // Logos 7 and 8 are both running and the first wins.
    Install({M::Event(1, "a", kNow - 100, kNow + 100), M::Event(2, "b", kNow - 10, kNow + 10),
             M::Event(3, "over", kNow - 100, kNow - 1)},
            {M::TitleLogo(7, "x", "x", kNow - 100, kNow + 100), M::TitleLogo(8, "y", "y", kNow - 10, kNow + 10)});
    EXPECT_EQ(EventUtil::GetNowEventId(), 2);
    EXPECT_EQ(EventUtil::GetNowTitleLogoId(), 7);
    EXPECT_EQ(SaveDataManager::Load(SaveId::INT_TITLE_ID, 0), 7);
    // Gives the saved logo id 7, not the current event's id 2.
    EXPECT_EQ(EventUtil::GetSaveEventId(), 7);
}

TEST_F(EventUtilTest, BothEndsAreIncludedToTheSecond) {
    struct Case {
        std::int64_t start, end;
        bool current;
    };
    const Case cases[] = {
        {kNow - 60, kNow, true},       // ends exactly now
        {kNow, kNow + 60, true},       // starts exactly now
        {kNow + 1, kNow + 60, false},  // starts a second ahead
        {kNow - 60, kNow - 1, false},  // ended a second ago
        {kNow, kNow, true},
    };
    // The id saved by an earlier round stays in the save data, yet a round without a current logo
    // still has to give 0: the lookup goes by the rows, not by the save.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start - kNow) + " .. " + std::to_string(c.end - kNow));
        WameloMasterData::ResetForTests();
        Install({M::Event(5, "e", c.start, c.end)}, {M::TitleLogo(6, "t", "t", c.start, c.end)});
        EXPECT_EQ(EventUtil::GetNowEventId(), c.current ? 5 : 0);
        EXPECT_EQ(EventUtil::GetNowTitleLogoId(), c.current ? 6 : 0);
    }
}

TEST_F(EventUtilTest, NoCurrentLogoOverwritesTheSavedIdWithZero) {
    EXPECT_EQ(EventUtil::GetSaveEventId(), 0) << "nothing saved yet";
    SaveDataManager::Save(SaveId::INT_TITLE_ID, 42);
    EXPECT_EQ(EventUtil::GetSaveEventId(), 42);
    Install({}, {M::TitleLogo(9, "t", "t", kNow + 1, kNow + 100)});
    EXPECT_EQ(EventUtil::GetNowEventId(), 0);
    // Logo 9 starts one second ahead, so this lookup finds none and replaces the saved 42 with 0.
    // The entry itself remains, as the Exists() check shows.
    EXPECT_EQ(EventUtil::GetNowTitleLogoId(), 0);
    EXPECT_TRUE(SaveDataManager::Exists(SaveId::INT_TITLE_ID));
    EXPECT_EQ(EventUtil::GetSaveEventId(), 0);
}

TEST_F(EventUtilTest, WithoutMasterDataNothingIsCurrent) {
    EXPECT_EQ(EventUtil::GetNowEventId(), 0);
    EXPECT_EQ(EventUtil::GetNowTitleLogoId(), 0);
}

}  // namespace
}  // namespace Wamelo
