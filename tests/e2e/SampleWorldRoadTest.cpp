// What a new player finds in the sample world with nothing seeded, played in this process against
// the local game server on the manual clock: the welcome presents in the present box, taken with
// All-Get, and the day's login goal ready on the mission list, received for its reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wamelo/Road.h"
#include "game/app/navigation/MainHeader.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/items/MissionListDialog.h"
#include "game/items/MissionManager.h"
#include "game/items/MissionPanel.h"
#include "game/items/PresentBoxDialog.h"
#include "game/items/PresentButton.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/GameObject.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

// Each test opens a dialog from the header, takes everything in it and compares the player's
// quantities with readings made just before. Amounts are checked as differences because SetUp may
// already have taken a login bonus. The server answers in real time, so Until waits for the tasks
// the dialogs expose before rows or totals are read. The number of requests is checked next to
// what the screen shows.
constexpr const char* kMenu = "BaseScene/SafeArea/MainHeader/HamburgerMenu";
constexpr const char* kBox = "BaseScene/PlaceHolder/PresentBoxDialog";
constexpr const char* kHeader = "BaseScene/SafeArea/MainHeader";
constexpr const char* kMissions = "BaseScene/PlaceHolder/MissionListDialog";

class SampleWorldRoadTest : public testing::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        // StartReturningPlayer asserts inside itself, which ends only that helper; the wrapper
        // makes SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(StartReturningPlayer());
        ASSERT_TRUE(CloseHomePopups()) << output.str();
        // Both tests begin with a tap inside the header, so it has to be visible first.
        Step("waitfor " + std::string(kHeader) + " visible 60\n");
    }
    void Step(const std::string& script) { ASSERT_EQ(Play(script), Road::kOnBaseScene) << output.str(); }
    static std::int32_t Coins() {
        return APIItemManager::GetItemQuantity(APIHelper::ItemCategory::TravelCoin, 0);
    }
};

TEST_F(SampleWorldRoadTest, ANewPlayersPresentBoxHoldsTheWelcomePresentsInHisLanguageAndAllGetTakesThem) {
    // Readings before the presents are taken; the checks below expect 100 coins, 2 tickets and 1
    // hat more.
    const std::int32_t coins = Coins();
    const std::int32_t tickets = APIHelper::GetTicketQuantity(10001);
    const std::int32_t hats = APIItemManager::GetItemQuantity(APIHelper::ItemCategory::Accessory, 1);
    Step(
        "# step: present box\n"
        "tap " +
        std::string(kMenu) +
        "/HamburgerButton\n"
        "waitfor " +
        kMenu +
        "/MenuContent visible 5\n"
        "wait 1\n"
        "tap " +
        kMenu +
        "/MenuContent/PresentBoxButton\n"
        "waitfor dialog PresentBoxDialog 10\n");
    const auto box = host::GameObject::FindObjectOfType<PresentBoxDialog>();
    ASSERT_TRUE(box);
    // The dialog is on screen before its opening work is done. The task may not exist yet, so it
    // is tested before it is asked for completion.
    ASSERT_TRUE(Until([&] { return box->Opening() && box->Opening()->IsCompleted(); }));
    std::vector<std::string> names;
    // Children without a PresentButton are passed over, and the names keep the order of the
    // layout, which the comparison also checks.
    for (const auto& child : box->_itemLayoutParent->Children())
        if (auto row = child->GetComponent<PresentButton>()) names.push_back(row->nameText->text());
    EXPECT_EQ(names, (std::vector<std::string>{"Welcome present", "Ad skip tickets", "Straw hat"}));
    EXPECT_FALSE(box->_emptyText->ActiveSelf());

    Step(
        "# step: all get\n"
        "expect interactable " +
        std::string(kBox) +
        "/Window/AllGetButton\n"
        "tap " +
        kBox +
        "/Window/AllGetButton\n"
        "waitfor dialog CommonDialog 30\n");
    // The cast gives null when another kind of dialog is on top, and the ASSERT then stops the
    // test before the wording is read.
    const auto summary =
        host::Ref<CommonDialog>(dynamic_cast<CommonDialog*>(DialogManager::TopDialog().Get()));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->_wording->text(), "You received 3 presents.");
    // All-Get sends one request for each present, three here, not one for all.
    EXPECT_EQ(Requests("/gift/accept"), 3);
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(APIHelper::GetTicketQuantity(10001), tickets + 2);
    EXPECT_EQ(APIItemManager::GetItemQuantity(APIHelper::ItemCategory::Accessory, 1), hats + 1);
    Step(
        "back\n"
        "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\n"
        "waitfor dialog PresentBoxDialog 10\n");
    // `box` is still the dialog opened at the start, now uncovered again, so its empty text shows
    // the list after the taking.
    EXPECT_TRUE(box->_emptyText->ActiveSelf()) << "every present was taken";
}

TEST_F(SampleWorldRoadTest, ANewPlayersLoginGoalIsReadyOnTheMissionListAndAllGetGrantsItsReward) {
    const auto header = host::GameObject::FindObjectOfType<MainHeader>();
    ASSERT_TRUE(header && header->_missionUpdate);
    EXPECT_TRUE(header->_missionUpdate->ActiveSelf()) << "the header's badge tells of a goal to receive";
    // The mission button is tapped only once the base scene's click flag is down.
    ASSERT_TRUE(Until([] { return !BaseScene::_isOnClick; }));
    Step(
        "# step: missions\n"
        "tap " +
        std::string(kHeader) +
        "/MissionButton\n"
        "waitfor dialog MissionListDialog 10\n");
    const auto missions = host::GameObject::FindObjectOfType<MissionListDialog>();
    ASSERT_TRUE(missions);
    const auto manager = missions->_missionManager;
    // The task is checked for existence, then completion, and the panels must be there too, since
    // the loop below would find nothing in an empty list.
    ASSERT_TRUE(Until([&] {
        return manager->Loading() && manager->Loading()->IsCompleted() && !manager->_missionPanels.empty();
    }));
    // The goal is found by its title, wherever it stands in the list; without a match the
    // reference stays empty and the ASSERT below stops the test.
    host::Ref<MissionPanel> login;
    for (const auto& panel : manager->_missionPanels)
        if (panel->Viewdata().Title == "Log in today") login = panel;
    ASSERT_TRUE(login) << "the daily tab shows the login goal";
    EXPECT_TRUE(login->Viewdata().IsComplete);
    EXPECT_EQ(login->Viewdata().RewardItemType, 6);
    // The amount is taken from the row, so the test doesn't fix how much the goal pays. It is read
    // before the reward is received, as is the coin count.
    const std::int32_t reward = login->Viewdata().RewardItemCount;
    const std::int32_t coins = Coins();

    Step("expect interactable " + std::string(kMissions) +
         "/Window/AllGetButton\n"
         "tap " +
         kMissions + "/Window/AllGetButton\n");
    // Receiving has no task until the tap has started it, so both parts are needed.
    ASSERT_TRUE(Until([&] { return manager->Receiving() && manager->Receiving()->IsCompleted(); }));
    EXPECT_EQ(Requests("/mission/receive"), 1);
    // The rise equals the login goal's reward exactly, so All-Get brought no coins from another
    // goal.
    EXPECT_EQ(Coins(), coins + reward) << "the goal's coins were merged";
    EXPECT_TRUE(login->_complete->ActiveSelf()) << "the row shows it received";
    Step("tap " + std::string(kMissions) +
         "/Window/CloseButton\n"
         "waitfor " +
         kMissions +
         " gone 10\n"
         "waitfor " +
         kHeader + " visible 10\n");
    // The badge is read after the list has closed and the header is visible again. It was on at
    // the start of the test, so this shows a change.
    EXPECT_FALSE(header->_missionUpdate->ActiveSelf()) << "nothing is left to receive";
}

}  // namespace
}  // namespace Wamelo
