// A returning player's base scene, played in this process against the local game server on
// the manual clock: the home with its header and footer, the hamburger menu's page, the shop
// under the one-action guard, the present box's badges and the back key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "devserver/Store.h"
#include "game/app/navigation/MainHeader.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/program/Program.h"
#include "game/session/APIServer.h"
#include "host/android/WebViewBridge.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "BaseScene/SafeArea/MainHeader";
constexpr const char* kMenu = "BaseScene/SafeArea/MainHeader/HamburgerMenu";

class BaseSceneRoadTest : public testing::RoadFixture {
protected:
    std::string H(const std::string& rest) { return std::string(kHeader) + "/" + rest; }
    std::string M(const std::string& rest) { return std::string(kMenu) + "/" + rest; }
};

TEST_F(BaseSceneRoadTest, AReturningPlayersHomeWithItsHeaderMenuShopGiftsAndBackKey) {
    ASSERT_EQ(session->Start(), "");
    // A returning player: the first-run tutorial was cleared before this start.
    TutorialManager::SetIsEndTutorial(true);
    // A returning player is offered the picture download before the login.
    ASSERT_EQ(Play(ReturningRoadScript()), Road::kOnBaseScene) << output.str();
    ASSERT_TRUE(CloseHomePopups()) << output.str();

    // The starting 1200 miles and the day's login bonus of 50.
    ASSERT_EQ(Play("# step: home\n"
                   "waitfor BaseScene/HomeBG/HomeSubscene visible 60\n"
                   "waitfor " +
                   std::string(kHeader) +
                   " visible 60\n"
                   "expect interactable BaseScene/SafeArea/MainFooter/ShopButton\n"
                   "expect dialogs\n"
                   "waitfor " +
                   H("Mile/Label") +
                   " text=1250 10\n"
                   "expect text " +
                   H("RecyclePoint/Label") +
                   " 80\n"
                   "expect text " +
                   H("TravelCoin/Label") + " 300\n"),
              Road::kOnBaseScene)
        << output.str();
    EXPECT_FALSE(LoadingScreen::Instance()->IsActive()) << "the room is in: the overlay is off";
    // The header's start step asks the home status; its answer comes over the network, so the
    // frames go on until the step has ended.
    const auto header = host::GameObject::FindObjectOfType<MainHeader>();
    ASSERT_TRUE(header);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((!header->StartStep() || !header->StartStep()->IsCompleted()) &&
           std::chrono::steady_clock::now() < deadline)
        ASSERT_EQ(Play("wait 0.5\n"), Road::kOnBaseScene);
    ASSERT_TRUE(header->StartStep() && header->StartStep()->IsCompleted());
    ASSERT_TRUE(Requested("/home/status")) << "the header asked the home status when it started";
    EXPECT_EQ(Play("expect " + std::string(APIServer::EnableSnsHome ? "hidden " : "visible ") +
                   H("PhotoButton/PhotoIconUpdate") + "\n"),
              Road::kOnBaseScene)
        << output.str();

    // The invitation page from the hamburger menu, in the web page dialog.
    ASSERT_EQ(Play("# step: invitation page\n"
                   "tap " +
                   M("HamburgerButton") +
                   "\n"
                   "waitfor " +
                   M("MenuContent") +
                   " visible 5\n"
                   // The toggle holds the one-action guard for its 0.2 s.
                   "wait 1\n"
                   "tap " +
                   M("MenuContent/InvitationButton") +
                   "\n"
                   "waitfor dialog WebViewDialog 10\n"
                   "expect dialogs WebViewDialog\n"
                   "expect hidden " +
                   M("MenuContent") + "\n"),
              Road::kOnBaseScene)
        << output.str();
    ASSERT_TRUE(Play("wait 2\n") == Road::kOnBaseScene);
    // The page the web view was asked for: the selected server's web base and "/invitation/".
    std::vector<std::string> loads;
    for (const auto& view : host::android::WebViewBridge::WebViews())
        for (const auto& load : view.loads) loads.push_back(load.url);
    EXPECT_THAT(loads, ::testing::Contains(session->Server().WebBaseUrl() + "/invitation/"));

    // The back key closes the top dialog; two quick shop taps give one shop.
    ASSERT_EQ(Play("# step: shop\n"
                   "back\n"
                   "expect dialogs\n"
                   "waitfor BaseScene/PlaceHolder/WebViewDialog gone 5\n"
                   "waitfor " +
                   std::string(kHeader) +
                   " visible 5\n"
                   "tap " +
                   H("ShopButton") +
                   "\n"
                   "tap " +
                   H("ShopButton") +
                   "\n"
                   "waitfor dialog ShopDialog 10\n"
                   "wait 2\n"
                   "expect dialogs ShopDialog\n"
                   "back\n"
                   "waitfor BaseScene/PlaceHolder/ShopDialog gone 5\n"
                   "waitfor " +
                   std::string(kHeader) + " visible 5\n"),
              Road::kOnBaseScene)
        << output.str();

    // A gift the server's control adds shows the present box's badges at the next opening.
    ASSERT_TRUE(APIServer::PlayerId);
    session->Server().Control().AddGift(*APIServer::PlayerId, {1, 1, "Welcome", "A present", 6, 0, 100,
                                                               host::Clock::kTestStartUnixSeconds + 86400});
    ASSERT_EQ(Play("# step: gifts\n"
                   "tap " +
                   M("HamburgerButton") +
                   "\n"
                   "waitfor " +
                   M("MenuContent") +
                   " visible 5\n"
                   "wait 2\n"),
              Road::kOnBaseScene)
        << output.str();
    // The gift list comes over the network: the frames go on until the badge shows.
    const auto giftDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!host::GameObject::Find("PresentIcon") && std::chrono::steady_clock::now() < giftDeadline)
        ASSERT_EQ(Play("wait 0.5\n"), Road::kOnBaseScene);
    const auto badge = host::GameObject::Find("PresentIcon");
    ASSERT_TRUE(badge) << "the present box's badge shows the server's gift";
    EXPECT_TRUE(badge->ActiveInHierarchy());
    ASSERT_EQ(Play("tap " + M("HamburgerButton") +
                   "\n"
                   "waitfor " +
                   M("MenuContent") +
                   " gone 5\n"
                   "wait 1\n"
                   "# step: quit offer\n"
                   "back\n"
                   "waitfor dialog CommonDialog 5\n"
                   "expect dialogs CommonDialog\n"),
              Road::kOnBaseScene)
        << output.str();
}

}  // namespace
}  // namespace Wamelo
