// The rewards as a returning player meets them, played in this process against the local game
// server on the manual clock: the present box from the hamburger menu with one gift refused, a
// mission goal reached by a gift and received, and a TV ad channel paid with a ticket.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "game/app/navigation/MainHeader.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/home/room/BGTVManager.h"
#include "game/items/CommercialButton.h"
#include "game/items/MissionListDialog.h"
#include "game/items/MissionManager.h"
#include "game/items/MissionPanel.h"
#include "game/items/PresentBoxDialog.h"
#include "game/items/PresentButton.h"
#include "game/items/RewardDialog.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

constexpr const char* kMenu = "BaseScene/SafeArea/MainHeader/HamburgerMenu";
constexpr const char* kBox = "BaseScene/PlaceHolder/PresentBoxDialog";
constexpr const char* kHeader = "BaseScene/SafeArea/MainHeader";
constexpr const char* kTVSet = "BaseScene/HomeBG/HomeSubscene/RoomBackground/TVSet";
constexpr const char* kTV = "BaseScene/PlaceHolder/TVDialog/Window";
constexpr const char* kConfirm = "BaseScene/PlaceHolder/ConfirmCMWatchDialog";
constexpr const char* kBadge = "BaseScene/HomeBG/HomeSubscene/RoomBackground/TVSet/NewsCounter/Label";
constexpr int kSkipTicket = 10001;
// The gifts stay in the box for a day.
constexpr std::int64_t kGiftEnd = host::Clock::kTestStartUnixSeconds + 86400;

class RewardsRoadTest : public testing::RoadFixture {
protected:
    // A returning player at home.
    void Home() {
        ASSERT_EQ(session->Start(), "");
        TutorialManager::SetIsEndTutorial(true);
        ASSERT_EQ(Play(ReturningRoadScript()), Road::kOnBaseScene) << output.str();
        ASSERT_TRUE(CloseHomePopups()) << output.str();
        ASSERT_EQ(Play("waitfor BaseScene/SafeArea/MainHeader visible 60\n"), Road::kOnBaseScene)
            << output.str();
        // The box holds what each test gives, not the welcome presents of a new account.
        ASSERT_TRUE(APIServer::PlayerId);
        session->Server().Control().RemoveGifts(*APIServer::PlayerId);
    }
    static bool MissionFlag() {
        const auto& data = APIItemManager::UserData();
        return data && data->User() && !data->User()->empty() && data->User()->front()->MissionUpdated();
    }
    static std::int32_t Coins() {
        return APIItemManager::GetItemQuantity(APIHelper::ItemCategory::TravelCoin, 0);
    }
    static std::int32_t Miles() {
        const auto& data = APIItemManager::UserData();
        return data && data->User() && !data->User()->empty() ? data->User()->front()->Miles() : -1;
    }
    // Puts a gift into the player's present box.
    void Give(const devserver::Gift& gift) {
        ASSERT_TRUE(APIServer::PlayerId);
        session->Server().Control().AddGift(*APIServer::PlayerId, gift);
    }
    // The steps from the home to the present box, opened from the hamburger menu.
    static std::string OpenBoxScript() {
        return "tap " + std::string(kMenu) +
               "/HamburgerButton\n"
               "waitfor " +
               std::string(kMenu) +
               "/MenuContent visible 5\n"
               "wait 1\n"
               "tap " +
               std::string(kMenu) +
               "/MenuContent/PresentBoxButton\n"
               "waitfor dialog PresentBoxDialog 10\n";
    }
    // The steps that take every gift, answer the summary and close the box, back at the home.
    static std::string TakeAllAndCloseScript() {
        return "tap " + std::string(kBox) +
               "/Window/AllGetButton\n"
               "waitfor dialog CommonDialog 30\n"
               "back\n"
               "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\n"
               "tap " +
               std::string(kBox) +
               "/Window/CloseButton\n"
               "waitfor " +
               std::string(kBox) +
               " gone 10\n"
               "waitfor " +
               std::string(kHeader) + " visible 10\n";
    }
    // The open present box, once its list has loaded.
    void OpenedBox(host::Ref<PresentBoxDialog>& box) {
        box = host::GameObject::FindObjectOfType<PresentBoxDialog>();
        ASSERT_TRUE(box);
        ASSERT_TRUE(Until([&] { return box->Opening() && box->Opening()->IsCompleted(); }));
    }
};

TEST_F(RewardsRoadTest, ThePresentBoxTakesEveryGiftButTheRefusedOneWhichStaysInTheBox) {
    Home();
    ASSERT_NO_FATAL_FAILURE(Give({1, 1, "Miles", "For the road", 7, 0, 100, kGiftEnd}));
    ASSERT_NO_FATAL_FAILURE(Give({1, 2, "Mystery", "Cannot be held", 99, 1, 1, kGiftEnd}));
    // An item of no kind the game knows has no picture either.
    AllowMissingAsset("'Sprites/Icon/99/1'");
    ASSERT_NO_FATAL_FAILURE(Give({1, 3, "Coins", "For the shop", 6, 0, 50, kGiftEnd}));
    auto& control = session->Server().Control();
    const std::int32_t milesBefore = Miles();

    ASSERT_EQ(Play("# step: present box\n" + OpenBoxScript()), Road::kOnBaseScene) << output.str();
    host::Ref<PresentBoxDialog> box;
    ASSERT_NO_FATAL_FAILURE(OpenedBox(box));
    ASSERT_TRUE(box->myGiftList);
    ASSERT_EQ(box->myGiftList->size(), 3u);

    control.ClearRequests();
    ASSERT_EQ(Play("# step: all get\n"
                   "expect interactable " +
                   std::string(kBox) +
                   "/Window/AllGetButton\n"
                   "tap " +
                   std::string(kBox) +
                   "/Window/AllGetButton\n"
                   "waitfor dialog CommonDialog 30\n"
                   "screen\n"),
              Road::kOnBaseScene)
        << output.str();
    const auto summary =
        host::Ref<CommonDialog>(dynamic_cast<CommonDialog*>(DialogManager::TopDialog().Get()));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->_wording->text(), "2 of 3 presents received; your bag is full.");
    EXPECT_EQ(Requests("/gift/accept"), 3) << "one request a gift";
    // The summary's button carries no label of its own: the back key answers it.
    ASSERT_EQ(Play("back\n"
                   "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\n"
                   "waitfor dialog PresentBoxDialog 10\n"
                   "wait 1\n"),
              Road::kOnBaseScene)
        << output.str();

    // The refused gift's row is the one left; the others were granted and merged.
    int rows = 0;
    std::string left;
    for (const auto& child : box->_itemLayoutParent->Children())
        if (auto row = child->GetComponent<PresentButton>()) {
            ++rows;
            left = row->nameText->text();
        }
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(left, "Mystery");
    EXPECT_FALSE(box->_emptyText->ActiveSelf());
    EXPECT_EQ(Miles(), milesBefore + 100);
}

TEST_F(RewardsRoadTest, AGoalReachedByAGiftIsReceivedWithAllGetAndTheMissionBadgeClears) {
    Home();
    ASSERT_NO_FATAL_FAILURE(Give({1, 1, "Miles", "For the road", 7, 0, 100, kGiftEnd}));
    const auto header = host::GameObject::FindObjectOfType<MainHeader>();
    ASSERT_TRUE(header && header->_missionUpdate);
    EXPECT_TRUE(header->_missionUpdate->ActiveSelf()) << "the day's login goal is reached";
    ASSERT_EQ(Play("# step: a gift reaches a goal\n" + OpenBoxScript()), Road::kOnBaseScene) << output.str();
    host::Ref<PresentBoxDialog> box;
    ASSERT_NO_FATAL_FAILURE(OpenedBox(box));
    ASSERT_EQ(Play(TakeAllAndCloseScript()), Road::kOnBaseScene) << output.str();
    EXPECT_TRUE(MissionFlag()) << "the gift's diff carries the mission flag";
    EXPECT_TRUE(header->_missionUpdate->ActiveSelf())
        << "the header's badge shows it once the box has closed";

    const std::int32_t milesBefore = Miles();
    // The box was opened from the menu, whose navigation settles a moment after the box is up;
    // a tap before then is dropped, as it is for a player.
    ASSERT_TRUE(Until([] { return !BaseScene::_isOnClick; })) << "the menu's navigation settles";
    ASSERT_EQ(Play("# step: missions\n"
                   "tap " +
                   std::string(kHeader) +
                   "/MissionButton\n"
                   "waitfor dialog MissionListDialog 10\n"),
              Road::kOnBaseScene)
        << output.str();
    const auto missions = host::GameObject::FindObjectOfType<MissionListDialog>();
    ASSERT_TRUE(missions);
    const auto manager = missions->_missionManager;
    const auto whole = [&] {
        if (!manager->Loading() || !manager->Loading()->IsCompleted() || manager->_missionPanels.empty())
            return false;
        for (const auto& panel : manager->_missionPanels)
            if (panel->Viewdata().Id == 0) return false;
        return true;
    };
    ASSERT_TRUE(Until(whole));
    host::Ref<MissionPanel> reached;
    for (const auto& panel : manager->_missionPanels)
        if (panel->Viewdata().Id == 202 && panel->Viewdata().IsComplete) reached = panel;
    ASSERT_TRUE(reached) << "the daily gift goal is reached";

    session->Server().Control().ClearRequests();
    ASSERT_EQ(Play("tap BaseScene/PlaceHolder/MissionListDialog/Window/AllGetButton\n"), Road::kOnBaseScene)
        << output.str();
    ASSERT_TRUE(Until([&] { return manager->Receiving() && manager->Receiving()->IsCompleted(); }));
    EXPECT_EQ(Requests("/mission/receive"), 1) << "one grant";
    EXPECT_EQ(reached->_count->text(), "Received");
    EXPECT_TRUE(reached->_complete->ActiveSelf());
    EXPECT_GT(Miles(), milesBefore) << "the start goal's miles were merged";
    EXPECT_FALSE(MissionFlag());
    ASSERT_EQ(Play("tap BaseScene/PlaceHolder/MissionListDialog/Window/CloseButton\n"
                   "waitfor BaseScene/PlaceHolder/MissionListDialog gone 10\n"
                   "waitfor " +
                   std::string(kHeader) + " visible 10\n"),
              Road::kOnBaseScene)
        << output.str();
    EXPECT_FALSE(header->_missionUpdate->ActiveSelf()) << "the badge clears";
}

TEST_F(RewardsRoadTest, AnOpenChannelPaidWithATicketShowsItsRewardThenLocksAndTheTVBadgeIsOneLower) {
    Home();
    // Two ad-skip tickets come as a gift.
    ASSERT_NO_FATAL_FAILURE(
        Give({1, 1, "Skip tickets", "Watch without the ad", 2, kSkipTicket, 2, kGiftEnd}));
    ASSERT_EQ(Play("# step: tickets\n" + OpenBoxScript() + "waitfor " + std::string(kBox) +
                   "/Window/AllGetButton interactable 30\n" + TakeAllAndCloseScript() + "expect text " +
                   std::string(kBadge) + " 2\n"),
              Road::kOnBaseScene)
        << output.str();
    ASSERT_EQ(APIHelper::GetTicketQuantity(kSkipTicket), 2);
    // Both channels are open from the start: the footer's TV icon animates.
    host::Ref<CommercialButton> footerIcon;
    for (const auto& button : host::GameObject::FindObjectsOfType<CommercialButton>())
        if (button->_isFooter) footerIcon = button;
    ASSERT_TRUE(footerIcon);
    EXPECT_TRUE(footerIcon->_animator->Enabled());
    const std::int32_t coinsBefore = Coins();

    auto& control = session->Server().Control();
    control.ClearRequests();
    ASSERT_EQ(Play("# step: the TV's second channel\n"
                   "tap " +
                   std::string(kTVSet) +
                   "\n"
                   "waitfor dialog TVDialog 10\n"
                   "waitfor " +
                   std::string(kTV) + "/Channel2 interactable 10\n"),
              Road::kOnBaseScene)
        << output.str();
    // A channel's tap is dropped while the base scene's buttons are held, and the menu that
    // opened the present box holds them until its own close has run to its end, which on a
    // loaded machine can come after the TV is open.
    ASSERT_TRUE(FramesUntil([] { return !BaseScene::_isOnClick; })) << "the base scene's buttons stay held";
    ASSERT_EQ(Play("tap " + std::string(kTV) +
                   "/Channel2\n"
                   "waitfor dialog ConfirmCMWatchDialog 10\n"
                   "waitfor " +
                   std::string(kConfirm) +
                   "/Window/SkipButton interactable 10\n"
                   "expect text " +
                   std::string(kConfirm) + "/Window/TicketCount \u00D72\n"),
              Road::kOnBaseScene)
        << output.str();

    // From the tap on, the clock stands still: the TV regains a point ten seconds after a view,
    // and the server's answers take real time in which any number of frames may run.
    host::Clock::SetFrameDelta(0);
    ASSERT_EQ(Play("tap " + std::string(kConfirm) + "/Window/SkipButton\n"), Road::kOnBaseScene)
        << output.str();
    host::Ref<RewardDialog> reward;
    ASSERT_TRUE(FramesUntil([&] {
        reward = host::GameObject::FindObjectOfType<RewardDialog>();
        return reward && reward->Filling().IsCompleted();
    })) << "the reward dialog with its refresh";
    ASSERT_EQ(Play("expect text " + std::string(kBadge) + " 1\n"), Road::kOnBaseScene) << output.str();
    EXPECT_EQ(BGTVManager::newsCount, 1) << "one view counted";
    EXPECT_EQ(Requests("/commercial/watch"), 1);
    ASSERT_TRUE(APIServer::RewardItems && !APIServer::RewardItems->empty());
    const std::int32_t granted = APIServer::RewardItems->front()->ItemQuantity();
    EXPECT_EQ(reward->_count->text(), "\u00D7" + std::to_string(granted));
    EXPECT_EQ(Coins(), coinsBefore + granted);
    EXPECT_EQ(APIHelper::GetTicketQuantity(kSkipTicket), 1) << "the ticket was spent";

    // The reward's home-status refresh has brought the channel's new unlock time.
    host::Ref<CommercialButton> channel;
    for (const auto& button : host::GameObject::FindObjectsOfType<CommercialButton>())
        if (!button->_isFooter && button->_channel == 2) channel = button;
    ASSERT_TRUE(channel);
    ASSERT_TRUE(FramesUntil([&] { return !channel->_button->IsInteractable(); }))
        << "locked after the refresh";
    EXPECT_EQ(channel->_banner->sprite(), channel->_bannerSprites[1]);
    EXPECT_FALSE(channel->_rewardItem->gameObject().ActiveSelf());
    // The server's half-hour cooldown, counted down from the client's clock.
    const std::int64_t unlock = APIServer::UserAd->Channel2UnlockTime();
    EXPECT_NEAR(static_cast<double>(unlock - host::Clock::UnixTimeSeconds()), 1800.0, 1.0);
    EXPECT_EQ(channel->_time->text(), CommercialButton::RemainingText(
                                          std::chrono::seconds(unlock) -
                                          std::chrono::milliseconds(host::Clock::UnixTimeMilliseconds())));
    EXPECT_EQ(BGTVManager::newsCount, 1);
    host::Clock::SetFrameDelta(host::Clock::kDefaultFrameDelta);

    ASSERT_EQ(Play("tap BaseScene/PlaceHolder/RewardDialog/Window/OkButton\n"
                   "waitfor dialog TVDialog 10\n"),
              Road::kOnBaseScene)
        << output.str();
    EXPECT_TRUE(footerIcon->_animator->Enabled()) << "the first channel is still open";
}

}  // namespace
}  // namespace Wamelo
