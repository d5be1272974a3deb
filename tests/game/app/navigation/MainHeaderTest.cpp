/*
 * Checks the header's counters, mission badge, event button and photo button against a client copy
 * of the player's data that each test supplies as JSON. UseData parses that copy and hands it to
 * the session and the item manager; the labels change only afterwards, through the item manager's
 * update event or a static MainHeader call. Both holders are static and outlive a test, so
 * TearDown clears them before the navigation fixture goes.
 */
#include "game/app/navigation/MainHeader.h"

#include <gtest/gtest.h>

#include "game/api/model/UserDataSet.h"
#include "game/api/model/records/Json.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "tests/game/app/navigation/NavigationFixture.h"

namespace Wamelo::testing {
namespace {

namespace M = OpenApi::Model;

class MainHeaderTest : public NavigationTest {
protected:
    void TearDown() override {
        APIServer::SetUserDataSet(nullptr);
        APIItemManager::ResetForTests();
        NavigationTest::TearDown();
    }
    // `user` is spliced into the middle of the player row, so it needs at least one field and no
    // trailing comma. `coin` may be empty, which gives an empty coin list.
    static void UseData(const std::string& user, const std::string& coin) {
        // The zell coin values 1, 2 and 3 differ from the coin rows the tests pass, so a counter
        // fed from the wrong field would show up.
        const std::string json =
            R"({"user": [{"zell_coin": 1, "paid_zell_coin": 2, "free_zell_coin": 3, )" + user +
            R"(, "album_capacity": 0, "album_total": 0, "item_capacity": 0, "item_total": 0,
                                 "is_japanese": true, "locale_id": 1}], "user_zell_coin": [)" +
            coin + "]}";
        APIServer::SetUserDataSet(std::make_shared<M::UserDataSet>(Json::Read<M::UserDataSet>(json)));
        APIItemManager::SetUserdataInit();
    }
    // Joined in the order miles, recycle points, travel coins, as in "1234567 -5 12000".
    std::string Counters() const {
        return mainHeader->_mile->text() + " " + mainHeader->_recyclePoint->text() + " " +
               mainHeader->_travelCoin->text();
    }
};

TEST_F(MainHeaderTest, CountersArePlainDecimalsOfTheClientCopyAndZeroWithoutOne) {
    MainHeader::UpdateMainHeader();
    EXPECT_EQ(Counters(), "0 0 0");
    UseData(R"("miles": 1234567, "recycle_point": -5, "mission_updated": false)",
            R"({"total_coin": 12000, "paid_coin": 0, "free_coin": 0})");
    APIItemManager::UpdateUserData();  // what every merged diff raises
    EXPECT_EQ(Counters(), "1234567 -5 12000") << "no grouping, the sign kept, coins from the coin row";
}

TEST_F(MainHeaderTest, ALateRefreshAfterTheHeaderWentWritesNothingAndTheHandlerGoesWithIt) {
    const auto mile = MainHeader::MileInstance();
    ASSERT_TRUE(mile);
    // Destroyed at once and not at the end of a frame, so both refreshes below run with no header
    // at all.
    host::DestroyImmediate(header);
    EXPECT_FALSE(MainHeader::MileInstance()) << "the static labels are weak handles";
    UseData(R"("miles": 9, "recycle_point": 9, "mission_updated": true)",
            R"({"total_coin": 9, "paid_coin": 0, "free_coin": 0})");
    APIItemManager::UpdateUserData();
    MainHeader::UpdateMainHeader();
    // Zero handlers shows that the header took its subscription with it; otherwise the update
    // event would still call into a destroyed object.
    EXPECT_EQ(APIItemManager::OnUpdate().HandlersCount(), 0);
}

TEST_F(MainHeaderTest, TheMissionBadgeFollowsThePlayerRowOnlyWhenItChanges) {
    MainHeader::UpdateMissionUpdated();  // no client copy: nothing changes
    EXPECT_FALSE(mainHeader->_missionUpdate->ActiveSelf());
    UseData(R"("miles": 0, "recycle_point": 0, "mission_updated": true)", "");
    MainHeader::UpdateMissionUpdated();
    EXPECT_TRUE(mainHeader->_missionUpdate->ActiveSelf());
    // Switched off by hand while the player row still says true. A second write of the same value
    // would switch it on again, so the check below tells "unchanged" from "written again".
    mainHeader->_missionUpdate->SetActive(false);
    MainHeader::UpdateMissionUpdated();  // the same value: the badge is not touched
    EXPECT_FALSE(mainHeader->_missionUpdate->ActiveSelf());
}

TEST_F(MainHeaderTest, WithNoEventTheButtonHidesAndTheTitleLogoIdIsStillWritten) {
    // Saving 7 first makes the 0 read at the end proof of a write, and the default of -1 would
    // give away a missing entry.
    SaveDataManager::Save(SaveDataManager::SaveId::INT_TITLE_ID, std::int32_t{7});
    // Shown first, so that finding it hidden is the work of SetEventImage.
    mainHeader->_eventButton->SetActive(true);
    auto step = mainHeader->SetEventImage();
    RunUntil([&] { return step.IsCompleted(); });
    EXPECT_FALSE(mainHeader->_eventButton->ActiveSelf());
    EXPECT_EQ(SaveDataManager::Load(SaveDataManager::SaveId::INT_TITLE_ID, std::int32_t{-1}), 0);
}

TEST_F(MainHeaderTest, ThePhotoButtonRunsTheHomesActionAndHidesItsBadgeWhateverTheFlag) {
    int shares = 0;
    mainHeader->_photoIconUpdate->SetActive(true);
    mainHeader->OnClickPhotoButton();  // no action registered: only the badge goes
    EXPECT_FALSE(mainHeader->_photoIconUpdate->ActiveSelf());
    MainHeader::_photoAction = [&] { ++shares; };
    APIServer::EnableSnsHome = false;
    // Switching the header off and on makes it set the photo badge again from EnableSnsHome: false
    // shows the badge, true hides it. A tap hides it in either case.
    header->SetActive(false);
    header->SetActive(true);
    EXPECT_TRUE(mainHeader->_photoIconUpdate->ActiveSelf()) << "shown again while the share reward waits";
    mainHeader->OnClickPhotoButton();
    EXPECT_EQ(shares, 1);
    EXPECT_FALSE(mainHeader->_photoIconUpdate->ActiveSelf());
    APIServer::EnableSnsHome = true;
    header->SetActive(false);
    header->SetActive(true);
    EXPECT_FALSE(mainHeader->_photoIconUpdate->ActiveSelf());
}

}  // namespace
}  // namespace Wamelo::testing
