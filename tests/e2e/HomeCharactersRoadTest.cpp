// A returning player's home room, played in this process against the local game server on
// the manual clock: an animal's reward tapped, a gourmet visitor the server sends with its
// bonus and present flight, and the ghost at the pair's place during a journey.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "game/home/room/CharacterManager.h"
#include "game/home/room/HomeGourmetController.h"
#include "game/home/room/HomeSubscene.h"
#include "game/journey/travel/TravelController.h"
#include "game/journey/travel/TravelTimeManager.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

constexpr const char* kRoom = "BaseScene/HomeBG/HomeSubscene/RoomBackground/Characters/";

class HomeCharactersRoadTest : public testing::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartReturningPlayer());
        ASSERT_TRUE(CloseHomePopups()) << output.str();
        ASSERT_TRUE(Until([] { return Characters() && Characters()->m_isInitialized; })) << output.str();
        ASSERT_TRUE(APIServer::PlayerId);
        player = *APIServer::PlayerId;
    }

    // The journey this test starts is left in the journey's static state: it goes too.
    void ResetProgram() override {
        RoadFixture::ResetProgram();
        TravelController::ResetForTests();
        TravelTimeManager::ResetForTests();
        CharacterManager::ResetForTests();
        HomeGourmetController::ResetForTests();
    }

    void Step(const std::string& script) { ASSERT_EQ(Play(script), Road::kOnBaseScene) << output.str(); }
    static std::string R(const std::string& rest) { return kRoom + rest; }
    static CharacterManager* Characters() { return CharacterManager::Instance().Get(); }
    static host::Vector2 At(const host::Component& c) {
        return host::RectTransform::Of(c.gameObject())->position();
    }

    std::string player;
};

TEST_F(HomeCharactersRoadTest, AnAnimalsRewardIsClaimedOnceWithTheMileFlyingAndItsButtonGoes) {
    Step(
        "# step: animal reward\n"
        "waitfor " +
        R("AnimalButton1") +
        " visible 10\n"
        "tap " +
        R("AnimalButton1") + "\n");
    ASSERT_TRUE(Until([&] { return Requests("/home/accept_character_reward") == 1; }));
    EXPECT_THAT(Characters()->m_mile->m_animator->TriggerLog(), ::testing::Contains("MoveEnd"));
    // No dialog: the flying mile is the only feedback.
    Step("waitfor " + R("AnimalButton1") + " gone 10\nwait 1\nexpect dialogs\n");
    EXPECT_EQ(Requests("/home/accept_character_reward"), 1) << "one tap, one claim";
}

TEST_F(HomeCharactersRoadTest,
       AVisitorTheServerSendsComesTenSecondsAfterItsTimeAndItsBonusSendsThePresentFlying) {
    // Seen at the next home entry: the program starts again on the same data. The return's
    // waits run frames as fast as they go, so the game's clock may run well ahead of the wall
    // clock on the way; the visitor's time lies far enough ahead for any return, and the
    // clock is then set to just before the visitor is due.
    const std::int64_t visitorTime = host::Clock::UnixTimeSeconds() + 1800;
    session->Server().Control().SetVisitor(player, 21000, 1, true, visitorTime);
    ASSERT_EQ(session->Restart(), "") << output.str();
    TutorialManager::SetIsEndTutorial(true);
    Step(ReturningStartScript("return"));
    ASSERT_TRUE(Until([] { return Characters() && Characters()->m_isInitialized; })) << output.str();
    auto* gourmet = Characters()->homeGourmetController.Get();
    ASSERT_TRUE(gourmet && gourmet->IsActiveGourmet()) << "the food is at home";
    auto* visitor = gourmet->homeGourmetCharaController.Get();
    ASSERT_LT(host::Clock::UnixTimeSeconds(), visitorTime + 5);
    EXPECT_FALSE(visitor->Active());
    Step("settime " + std::to_string(visitorTime + 5) + "\nframes 2\n");
    EXPECT_FALSE(visitor->Active()) << "five seconds after its time";
    ASSERT_TRUE(Until([&] { return visitor->Active(); }));
    EXPECT_GE(host::Clock::UnixTimeSeconds(), visitorTime + 10) << "not before 10 s after its time";
    Step(
        "# step: visitor\n"
        "waitfor " +
        R("Gourmet/Visitor/BonusButton") +
        " visible 5\n"
        "tap " +
        R("Gourmet/Visitor/BonusButton") +
        "\n"
        "waitfor dialog GourmetBonusDialog 10\n"
        "wait 1\n"
        "tap BaseScene/PlaceHolder/GourmetBonusDialog/Window/OkButton\n"
        "waitfor BaseScene/PlaceHolder/GourmetBonusDialog gone 5\n");
    EXPECT_EQ(Requests("/home/accept_character_reward"), 1);
    ASSERT_TRUE(Until([&] { return visitor->m_mile->gameObject().ActiveSelf(); }));
    EXPECT_THAT(visitor->m_mile->m_animator->TriggerLog(), ::testing::Contains("MoveEnd"))
        << "the present flies";
    EXPECT_EQ(At(*visitor->m_mile), At(*visitor->homeGourmetCharaView));
}

TEST_F(HomeCharactersRoadTest, DuringAJourneyTheGhostStandsAtThePairsPlace) {
    auto* pair = Characters()->homeTobimoMofuriController.Get();
    ASSERT_TRUE(Until([&] { return pair->homeTobimoMofuriView->Active(); }));
    const host::Vector2 place = At(*pair->homeTobimoMofuriView);
    Step(
        "# step: departure\n"
        "waitfor BaseScene/SafeArea/GotoTravelButton interactable 60\n"
        "tap BaseScene/SafeArea/GotoTravelButton\n"
        "waitfor dialog TravelDepartDialog 30\n"
        "tap BaseScene/PlaceHolder/TravelDepartDialog/Window/OkButton\n"
        "waitfor BaseScene/SafeArea/AnimParent/GotoTravelAnim visible 30\n"
        "waitfor BaseScene/SafeArea/AnimParent/GotoTravelAnim gone 30\n");
    ASSERT_EQ(TravelController::TravelState(), TravelState::Traveling);
    auto* ghost = pair->homeGhostController->homeGhostView.Get();
    ASSERT_TRUE(Until([&] { return ghost->Active(); }));
    EXPECT_FALSE(pair->homeTobimoMofuriView->Active());
    EXPECT_EQ(At(*ghost), place);
}

}  // namespace
}  // namespace Wamelo
