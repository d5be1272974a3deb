// Sign-in and achievement reports through the host's game-services client to the platform,
// and on to the local game server.
#include "game/session/gameservice/SocialGameServiceManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Logger.h"
#include "framework/platform/gameservice/PlatformGameService.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/session/gameservice/GPGSIcon.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/gameservice/GameServicesClient.h"
#include "tests/devserver/HubOperationsFixture.h"
#include "tests/framework/core/CoreFixture.h"

namespace Wamelo {
namespace {

namespace M = OpenApi::Model;
using host::gameservice::AchievementEntry;
using host::gameservice::GameServicesClient;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The manager, client, master data and logger keep static state, so it is reset before and after
// each test. A test starts with a player logged in to the local server but not yet signed in to
// the platform; SignIn does that second step.
class SocialGameServiceManagerTest : public devtest::HubOperationsFixture {
protected:
    void SetUp() override {
        HubOperationsFixture::SetUp();
        GameServicesClient::ResetForTests();
        SocialGameServiceManager::ResetForTests();
        WameloMasterData::ResetForTests();

        auto md = std::make_shared<M::MasterData>();
        md->SetMessage(std::make_shared<std::vector<std::shared_ptr<M::Message>>>());
        auto rows = std::make_shared<std::vector<std::shared_ptr<M::Achievement>>>();
        // The platform is told the code, the server the id. A row of type 1 is earned when the
        // first argument of ReportUnlock is true, a row of type 2 when the second argument is at
        // least the required count.
        auto add = [&](int id, int type, int required, const char* code) {
            rows->push_back(std::make_shared<M::Achievement>(id, "a", type, required, "ios", code));
        };
        add(1, 1, 0, "tutorial");
        add(2, 2, 4, "four");
        add(3, 2, 5, "five");
        add(4, 9, 0, "other kind");
        add(5, 2, 1, "one");
        md->SetAchievement(rows);
        WameloMasterData::Init(md);
        Pallex::Logger::ResetForTests();
        Pallex::Logger::AddHandler(recorder);
        Pallex::Logger::SetLogLevel(Pallex::LogLevel::All);

        // A missing id becomes an empty string, and the failed assertion then keeps the test body
        // from running.
        playerId = LoginWith(NewPlayer())->PlayerId().value_or("");
        ASSERT_FALSE(playerId.empty());
    }
    void TearDown() override {
        GameServicesClient::ResetForTests();
        SocialGameServiceManager::ResetForTests();
        WameloMasterData::ResetForTests();
        // The dev build test changes the identifier; without this reset the .dev value would stay
        // for the tests after it.
        host::Application::ResetForTests();
        Pallex::Logger::ResetForTests();
        HubOperationsFixture::TearDown();
    }

    static GameServicesClient& Client() { return GameServicesClient::Instance(); }

    // Initialised and signed in as the title screen does it.
    void SignIn() {
        // Initalize comes before Login. A failed assertion below ends only this helper: the test
        // is marked as failed, but its body runs on.
        SocialGameServiceManager::Initalize();
        SocialGameServiceManager::Login();
        Settle();
        ASSERT_TRUE(Pallex::Social::GameService::PlatformGameService::Instance().IsSignedIn());
    }
    // Waiting and running a frame alternate, so that a client call begun during a frame is waited
    // for in the next round. Four rounds are a fixed bound; a longer chain would not be finished
    // on return.
    void Settle() {
        for (int i = 0; i < 4; ++i) {
            Client().WaitIdle();
            host::Engine::Instance().RunFrame();
        }
    }
    std::vector<std::string> Unlocked() {
        std::vector<std::string> out;
        // Lists attempts, not successes: a report that the client refuses appears too. Calls pile
        // up through the test, so a later check names the earlier unlocks again.
        for (const auto& call : Client().Calls())
            if (call.Operation == "ReportProgress" && call.Value == 100) out.push_back(call.Id);
        return out;
    }
    std::size_t Sent(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& entry : server_->Control().Requests())
            if (entry.Path == path) ++n;
        return n;
    }
    std::vector<std::string> Lines(Pallex::LogLevel level) {
        std::vector<std::string> out;
        for (const auto& e : recorder->Entries())
            if (e.level == level) out.push_back(e.message);
        return out;
    }

    std::string playerId;
    std::shared_ptr<Pallex::testing::RecordingHandler> recorder =
        std::make_shared<Pallex::testing::RecordingHandler>();
};

// A report does two things: it raises to 100 those earned achievements that are incomplete on the
// platform, and it sends all earned ids to the server in one request. Being complete on the
// platform saves the unlock call but does not drop the id.
TEST_F(SocialGameServiceManagerTest, EarnedAchievementsAreUnlockedUnlessCompleteAndAllReachTheServer) {
    SignIn();
    Client().PutAchievement({"four", true, 100});
    // Partial progress is not completion, so "tutorial" at 20 is still unlocked, as is "one",
    // which has no entry put here.
    Client().PutAchievement({"tutorial", false, 20});

    // Four journeys earn "four" (met exactly) and "one", not "five" (missed by one); a row of
    // another kind never counts.
    Finish(SocialGameServiceManager::ReportUnlock(true, 4));
    EXPECT_THAT(Unlocked(), ElementsAre("tutorial", "one")) << "the completed one is not unlocked again";
    EXPECT_EQ(SocialGameServiceManager::reportStatus, 1);
    EXPECT_EQ(Sent("/achievement/unlock"), 1u);
    EXPECT_THAT(server_->Control().Achievements(playerId), ElementsAre(1, 2, 5));
    const auto debug = Lines(Pallex::LogLevel::Debug);
    EXPECT_NE(std::find(debug.begin(), debug.end(), "Loaded: id=four  completed=True  percentCompleted=100"),
              debug.end());
    EXPECT_NE(std::find(debug.begin(), debug.end(), "SuccessReportAchievement"), debug.end());

    // Five journeys: only "five" is new on the platform; the server hears all four ids again.
    Finish(SocialGameServiceManager::ReportUnlock(true, 5));
    EXPECT_THAT(Unlocked(), ElementsAre("tutorial", "one", "five"));
    EXPECT_EQ(Sent("/achievement/unlock"), 2u);
    EXPECT_THAT(server_->Control().Achievements(playerId), ElementsAre(1, 2, 3, 5));
}

TEST_F(SocialGameServiceManagerTest, AFailedUnlockGoesOnWithTheRestAndTheServerIsStillTold) {
    SignIn();
    GameServicesClient::Script script;
    script.ReportsSucceed = false;
    Client().SetScript(script);
    // ReportUnlock ends at once when signed out, so the signed-in state is set explicitly to make
    // sure the refused report is reached.
    Client().SetSignedIn(true);

    // False leaves out the type 1 row, and a count of 1 meets only id 5, which requires 1; the
    // rows requiring 4 and 5 are missed.
    Finish(SocialGameServiceManager::ReportUnlock(false, 1));
    EXPECT_THAT(Unlocked(), ElementsAre("one"));
    EXPECT_EQ(SocialGameServiceManager::reportStatus, -2);
    const auto debug = Lines(Pallex::LogLevel::Debug);
    EXPECT_NE(std::find(debug.begin(), debug.end(), "FailureReportAchievement: FailedReportAchievement"),
              debug.end());
    EXPECT_THAT(server_->Control().Achievements(playerId), ElementsAre(5));
}

TEST_F(SocialGameServiceManagerTest, NothingEarnedOrNotSignedInSendsNothing) {
    SignIn();
    Finish(SocialGameServiceManager::ReportUnlock(false, 0));
    EXPECT_THAT(Unlocked(), IsEmpty());
    EXPECT_EQ(Sent("/achievement/unlock"), 0u);
    const auto debug = Lines(Pallex::LogLevel::Debug);
    EXPECT_NE(std::find(debug.begin(), debug.end(), "LoadAchievements: no achievement."), debug.end());

    // The arguments below would earn ids 1, 2, 3 and 5, so it is the signed-out state that stops
    // the report.
    Client().SetSignedIn(false);
    const std::size_t calls = Client().Calls().size();
    const auto report = SocialGameServiceManager::ReportUnlock(true, 99);
    // Checked without Finish: the result must be complete already, with no frame run in between.
    EXPECT_TRUE(report.IsCompleted()) << "ends at once";
    EXPECT_EQ(Client().Calls().size(), calls) << "not even a load";
    EXPECT_EQ(Sent("/achievement/unlock"), 0u);
}

TEST_F(SocialGameServiceManagerTest, ADevBuildNeitherSignsInNorReports) {
    // Set before Initalize because that call already depends on it: the three warnings expected
    // below match Initalize, Login and ReportUnlock, one for each.
    host::Application::SetIdentifier("com.drovik.wamelo.dev");
    SocialGameServiceManager::Initalize();
    SocialGameServiceManager::Login();
    Settle();
    EXPECT_FALSE(Pallex::Social::GameService::PlatformGameService::Instance().IsInitialized());
    // With the client forced to signed in, a missing sign-in cannot be what stops the report; the
    // identifier is.
    Client().SetSignedIn(true);
    Finish(SocialGameServiceManager::ReportUnlock(true, 99));
    EXPECT_THAT(Client().Calls(), IsEmpty());
    EXPECT_EQ(Sent("/achievement/unlock"), 0u);
    EXPECT_THAT(Lines(Pallex::LogLevel::Warn), ElementsAre("SocialGameServiceManger can not work .dev",
                                                           "SocialGameServiceManger can not work .dev",
                                                           "SocialGameServiceManger can not work .dev"));
}

TEST_F(SocialGameServiceManagerTest, TheHomeReportRunsAtMostOncePerHour) {
    SignIn();
    const std::int64_t start = host::Clock::UnixTimeSeconds();
    // The first call always reports; the stamp is taken when the report has ended.
    Finish(SocialGameServiceManager::UnachievedAchievementUnlock(true, 0));
    EXPECT_EQ(Sent("/achievement/unlock"), 1u);
    const std::int64_t stamp = SocialGameServiceManager::lastreportunlocktime;
    EXPECT_GE(stamp, start);
    EXPECT_EQ(stamp, host::Clock::UnixTimeSeconds());

    // The hour must be exceeded, not just reached: 3600 seconds after the stamp nothing is sent,
    // at 3601 the report runs.
    host::Clock::SetUnixTime(stamp + 3600);
    const auto early = SocialGameServiceManager::UnachievedAchievementUnlock(true, 0);
    EXPECT_TRUE(early.IsCompleted());
    EXPECT_EQ(Sent("/achievement/unlock"), 1u);
    // A skipped call leaves the stamp alone; otherwise frequent calls would keep putting off the
    // next report.
    EXPECT_EQ(SocialGameServiceManager::lastreportunlocktime, stamp);

    host::Clock::SetUnixTime(stamp + 3601);
    Finish(SocialGameServiceManager::UnachievedAchievementUnlock(true, 0));
    EXPECT_EQ(Sent("/achievement/unlock"), 2u);
    const std::int64_t second = SocialGameServiceManager::lastreportunlocktime;
    EXPECT_GE(second, stamp + 3601);

    // A direct report does not move the stamp.
    host::Clock::SetUnixTime(second + 100);
    Finish(SocialGameServiceManager::ReportUnlock(true, 0));
    EXPECT_EQ(Sent("/achievement/unlock"), 3u);
    EXPECT_EQ(SocialGameServiceManager::lastreportunlocktime, second);
}

// Follows a sign-in result from the client through the manager's OnSignIn event to the icon, and a
// tap on the icon back to a new sign-in.
TEST_F(SocialGameServiceManagerTest, SignInResultsReachTheIconAndATapWhileSignedOutTriesAgain) {
    auto object = host::GameObject::Create("GPGSIcon");
    auto icon = object->AddComponent<GPGSIcon>();
    icon->_image = object->AddComponent<host::Image>();
    icon->_signInIcon = host::Sprite::FromTexture(std::make_shared<host::Texture2D>(2, 2));
    icon->_signOutIcon = host::Sprite::FromTexture(std::make_shared<host::Texture2D>(2, 2));
    // Subscribed before Login, so that the first, failing result already reaches the icon.
    SocialGameServiceManager::OnSignIn.AddHandler(
        Pallex::EventHandler<bool>(icon.Get(), &GPGSIcon::ChangeIcon), false);

    GameServicesClient::Script script;
    script.SignInSucceeds = false;
    Client().SetScript(script);
    SocialGameServiceManager::Initalize();
    SocialGameServiceManager::Login();
    Settle();
    EXPECT_FALSE(icon->_isLogin);
    EXPECT_EQ(icon->_image->sprite(), icon->_signOutIcon);
    const auto errors = Lines(Pallex::LogLevel::Error);
    // Stepping back seven entries from the end needs at least that many, so the test stops here if
    // there are fewer. Comparing only the last seven allows for other errors before them.
    ASSERT_GE(errors.size(), 7u);
    EXPECT_THAT(std::vector<std::string>(errors.end() - 7, errors.end()),
                ElementsAre("HandleSignedInError: サインインに失敗しました",
                            "HandleSignedInError: IsFailedAuthentication=True",
                            "HandleSignedInError: IsFailedLoadSharedData=False",
                            "HandleSignedInError: IsFailedReportAchievement=False",
                            "HandleSignedInError: IsFailedSaveSharedData=False",
                            "HandleSignedInError: IsNotImplemented=False", ::testing::StartsWith("HandleSignedInError: Message=")));

    // The default script lets sign-in succeed, so the tap made while _isLogin is false can lead to
    // the signed-in icon.
    Client().SetScript(GameServicesClient::Script());
    icon->OnTapIcon();
    Settle();
    EXPECT_TRUE(icon->_isLogin);
    EXPECT_EQ(icon->_image->sprite(), icon->_signInIcon);

    // Signed in, a tap asks nothing more of the platform.
    const std::size_t calls = Client().Calls().size();
    icon->OnTapIcon();
    Settle();
    EXPECT_EQ(Client().Calls().size(), calls);
}

}  // namespace
}  // namespace Wamelo
