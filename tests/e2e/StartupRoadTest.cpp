// The start-up road played in this process against the local game server, on the manual
// clock: what the server was asked, in order, and what the device keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/wamelo/Road.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "game/home/room/HomeSubscene.h"
#include "game/program/Program.h"
#include "game/session/APIServer.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/SceneManager.h"
#include "host/player/PlayerScript.h"
#include "host/prefs/Preferences.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The API operations of the request log, in order: asset fetches, web pages, the movie's
// description and the home's own requests left out.
std::vector<std::string> Operations(const devserver::DevServer& server) {
    std::vector<std::string> out;
    for (const auto& request : const_cast<devserver::DevServer&>(server).Control().Requests()) {
        const std::string& p = request.Path;
        if (p.rfind("/assets", 0) == 0 || p.rfind("/web", 0) == 0 || p.rfind("/review", 0) == 0 ||
            p.rfind("/movie", 0) == 0)
            continue;
        // What the home asks once it is there is not the start-up's.
        if (p.rfind("/home/", 0) == 0) continue;
        out.push_back(request.Method + " " + (p.rfind("/master_data/", 0) == 0 ? "/master_data/" : p));
    }
    return out;
}

class StartupRoadTest : public testing::RoadFixture {
protected:
};

TEST_F(StartupRoadTest, AFirstStartReachesTheBaseSceneThroughEveryStep) {
    ASSERT_EQ(session->Start(), "");
    ASSERT_EQ(Play(StartRoadScript()), Road::kOnBaseScene) << output.str();

    EXPECT_THAT(Operations(session->Server()),
                ElementsAre("GET /metadata/", "GET /master_data/", "GET /metadata/status", "GET /account/token",
                            "POST /account/create", "POST /account/login"));
    EXPECT_TRUE(Requested("/home/status")) << "the home asked the server about the journey when it was entered";
    EXPECT_EQ(host::Preferences::GetInt("INT_LANGUAGE_CODE"), 2);
    EXPECT_TRUE(host::Preferences::GetBool("BOOL_TERMSOfSERVICE"));
    EXPECT_TRUE(host::Preferences::GetBool("BOOL_OPENING_MOVIE"));
    ASSERT_TRUE(APIServer::PlayerId);
    EXPECT_EQ(host::Preferences::GetString("STR_PLAYER_ID"), *APIServer::PlayerId);
    auto base = SceneLoder::CurrentScene().As<BaseScene>();
    ASSERT_TRUE(base);
    // The title asked for the home, with neither the TV nor the menu shown yet; the base scene
    // then gave the argument to the home.
    auto home = base->CurrentSubScene().As<HomeSubscene>();
    ASSERT_TRUE(home);
    EXPECT_FALSE(base->Arg()) << "the home is asked for once";
}

TEST_F(StartupRoadTest, ASecondStartShowsNoPanelUsesTheCachedMasterDataAndOnlyLogsIn) {
    ASSERT_EQ(session->Start(), "");
    ASSERT_EQ(Play(StartRoadScript()), Road::kOnBaseScene) << output.str();
    const std::string playerId = host::Preferences::GetString("STR_PLAYER_ID");
    session->Server().Control().ClearRequests();

    ASSERT_EQ(session->Restart(), "");
    const int status = Play(R"(# step: second start
expect hidden Canvas/LanguageSelect
waitfor scene Scene/SplashScene 60
waitfor scene Scene/TitleScene 30
waitfor Canvas/StartButton visible 30
expect text Canvas/PlayerId "PlayerId : )" + playerId + R"("
tap Canvas/StartButton
waitfor scene Scene/BaseScene 60
)");
    ASSERT_EQ(status, Road::kOnBaseScene) << output.str();
    EXPECT_THAT(Operations(session->Server()), ElementsAre("GET /metadata/", "GET /metadata/status", "POST /account/login"));
    EXPECT_EQ(host::Preferences::GetString("STR_PLAYER_ID"), playerId);
}

TEST_F(StartupRoadTest, AClosedServiceStopsOnItsPage) {
    ASSERT_EQ(session->Start(), "");
    session->Server().Control().SetServiceStatus(2);
    const int status = Play(R"(# step: language panel
waitfor Canvas/LanguageSelect visible 30
tap text English
# step: service closed
waitfor dialog WebViewDialog 60
wait 15
expect dialogs WebViewDialog
expect scene Scene/InitScene
)");
    EXPECT_EQ(status, Road::kStepFailed) << "the road ends off the base scene";
    EXPECT_THAT(output.str(), ::testing::HasSubstr("wamelo: the road ended off the base scene, after the step 'service closed'"))
        << output.str();
    EXPECT_THAT(Operations(session->Server()),
                ElementsAre("GET /metadata/", "GET /master_data/", "GET /metadata/status"))
        << "no player id is saved, so no login is sent";
}

}  // namespace
}  // namespace Wamelo
