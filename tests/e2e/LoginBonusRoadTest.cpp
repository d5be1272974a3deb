// The day's login bonus as a returning player meets it at the home, played in this process
// against the local game server on the manual clock: the reveal, Get's offer of the single and
// the doubled count, a rewarded ad through the stand-in, the doubled reward, then the day's
// pop-ups; the server has granted the doubled count and asks for no bonus at the next entry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "game/api/model/UserDataSet.h"
#include "game/api/model/records/Json.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/home/room/AnnounceDialog.h"
#include "game/home/room/HomeSubscene.h"
#include "game/items/LoginBonusDialog.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

constexpr const char* kBonus = "BaseScene/PlaceHolder/LoginBonusDialog/Window/";
constexpr const char* kOffer = "BaseScene/PlaceHolder/ConfirmLoginBounusWatchDialog/Window/";
constexpr const char* kReward = "BaseScene/PlaceHolder/RewardDialog/Window/";

class LoginBonusRoadTest : public testing::RoadFixture {
protected:
    void Step(const std::string& script) { ASSERT_EQ(Play(script), Road::kOnBaseScene) << output.str(); }
    // Until looks at its condition every tenth of a second of the game's time.
    double UntilStep() const override { return 0.1; }
    // The player's miles as the server keeps them.
    int ServerMiles(const std::string& player) {
        const auto set = Json::Read<OpenApi::Model::UserDataSet>(session->Server().Control().PlayerData(player));
        return set.User() && !set.User()->empty() ? set.User()->front()->Miles() : -1;
    }
    static host::Ref<LoginBonusDialog> Bonus() { return host::GameObject::FindObjectOfType<LoginBonusDialog>(); }
    static bool AnnouncementShown() {
        const auto top = DialogManager::TopDialog();
        return top && dynamic_cast<AnnounceDialog*>(top.Get()) && top->gameObject().ActiveSelf();
    }
    static bool EntryDone() {
        const auto home = host::GameObject::FindObjectOfType<HomeSubscene>();
        return home && home->EntryStep() && home->EntryStep()->IsCompleted();
    }
};

TEST_F(LoginBonusRoadTest, TheRevealThenAnAdDoublesTheBonusAndItsRewardLeadsToThePopUps) {
    ASSERT_EQ(session->Start(), "");
    TutorialManager::SetIsEndTutorial(true);
    // The bonus is received as the dialog opens: held there, the player's miles are read
    // before it and today's bonus is set to 40 miles.
    auto& control = session->Server().Control();
    control.HoldAnswers("/login_bonus/receive");
    ASSERT_EQ(Play(ReturningRoadScript()), Road::kOnBaseScene) << output.str();
    ASSERT_TRUE(Until([&] { return control.HeldCount() == 1; }, 60)) << output.str();
    ASSERT_TRUE(APIServer::PlayerId);
    const std::string player = *APIServer::PlayerId;
    const int milesBefore = ServerMiles(player);
    ASSERT_GE(milesBefore, 0);
    control.SetLoginBonusToday(player, {1, 7, 0, 40, 3, "Great luck"});
    EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "the bonus alone: no pop-ups under it";
    control.ReleaseHeld();

    // The reveal of the player's language, then Get offers the single and the doubled count.
    Step("# step: reveal\n"
         "waitfor dialog LoginBonusDialog 30\n"
         "waitfor " + std::string(kBonus) + "ItemCount visible 10\n");
    ASSERT_TRUE(Until([] { return Bonus() && Bonus()->_animator && Bonus()->_animator->Enabled(); }));
    ASSERT_TRUE(Bonus()->_animator->runtimeAnimatorController());
    EXPECT_EQ(Bonus()->_animator->runtimeAnimatorController()->name, "LoginBonusReveal_EN");
    ASSERT_TRUE(Until([] { return Bonus() && Bonus()->_isEndAnim; })) << "the reveal plays to its end";
    EXPECT_FALSE(AnnouncementShown());
    Step("expect text " + std::string(kBonus) + "ItemCount \u00D740\n"
         "expect text " + std::string(kBonus) + "Word \"Great luck\"\n"
         "tap " + std::string(kBonus) + "GetButton\n"
         "waitfor dialog ConfirmLoginBounusWatchDialog 10\n"
         "wait 0.5\n"
         "expect text " + std::string(kOffer) + "SingleCount \u00D740\n"
         "expect text " + std::string(kOffer) + "DoubledCount \u00D780\n");

    // The ad through the stand-in: the doubled reward.
    control.ClearRequests();
    Step("# step: ad\n"
         "tap " + std::string(kOffer) + "ViewButton\n"
         "waitfor dialog RewardDialog 30\n"
         "wait 0.5\n"
         "expect text " + std::string(kReward) + "Count \u00D780\n"
         "expect dialogs RewardDialog\n");
    ASSERT_EQ(Requests("/login_bonus/receive"), 1) << "the doubling receive";
    // The reward dialog asks for the home status as soon as its icon is shown, so the receive
    // need not be the last request.
    std::string receive;
    for (const auto& request : session->Server().Control().Requests())
        if (request.Path == "/login_bonus/receive") receive = request.Body;
    EXPECT_THAT(receive, ::testing::HasSubstr("true"));
    EXPECT_EQ(ServerMiles(player), milesBefore + 80) << "the single and the doubling grant";

    // Its close goes on to the day's pop-ups.
    Step("tap " + std::string(kReward) + "OkButton\n");
    ASSERT_TRUE(Until(AnnouncementShown)) << output.str();
    EXPECT_FALSE(Bonus());
    ASSERT_TRUE(CloseHomePopups()) << output.str();

    // The next entry's home status has no bonus for today.
    ASSERT_EQ(session->Restart(), "");
    TutorialManager::SetIsEndTutorial(true);
    control.ClearRequests();
    Step(ReturningStartScript("start again"));
    ASSERT_TRUE(Until(EntryDone, 60));
    Step("wait 2\n");
    EXPECT_GE(Requests("/home/status"), 1);
    EXPECT_FALSE(APIServer::EnableLoginBonus);
    EXPECT_FALSE(Bonus());
    EXPECT_EQ(Requests("/login_bonus/receive"), 0);
    EXPECT_EQ(ServerMiles(player), milesBefore + 80);
}

TEST_F(LoginBonusRoadTest, ASecondStartOnTheNextDayOpensThatDaysBonusOnEntry) {
    ASSERT_EQ(session->Start(), "");
    TutorialManager::SetIsEndTutorial(true);
    ASSERT_EQ(Play(ReturningRoadScript()), Road::kOnBaseScene) << output.str();
    ASSERT_TRUE(CloseHomePopups()) << output.str();

    // The next day (the device's clock goes on across the restart): the entry's home status
    // and the header's own ask once each, and the day's bonus opens once the entry has run.
    host::Clock::Advance(86400);
    ASSERT_EQ(session->Restart(), "");
    auto& control = session->Server().Control();
    control.ClearRequests();
    Step(ReturningStartScript("the next day"));
    ASSERT_TRUE(Until(EntryDone, 60));
    ASSERT_TRUE(Until([] { return static_cast<bool>(Bonus()); }, 30)) << output.str();
    EXPECT_EQ(Requests("/home/status"), 2);
    ASSERT_TRUE(CloseHomePopups()) << output.str();
}

}  // namespace
}  // namespace Wamelo
