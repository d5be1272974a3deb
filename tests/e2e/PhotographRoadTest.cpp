// A returning player's photograph dialog from the hamburger menu, played in this process
// against the local game server on the manual clock: its button's notice, and the back key
// closing both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/wamelo/Road.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/program/Program.h"
#include "host/engine/Clock.h"

namespace Wamelo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMenu = "BaseScene/SafeArea/MainHeader/HamburgerMenu";
constexpr const char* kDialog = "BaseScene/PlaceHolder/PhotographDialog";

class PhotographRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Program::ResetForTests();
        char pattern[] = "/tmp/wamelo-e2e-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        Road::Options options;
        options.clientDirectory = root / "client";
        options.serverDirectory = root / "devserver";
        options.startUnixMilliseconds = host::Clock::kTestStartUnixSeconds * 1000;
        options.out = &output;
        options.serverLog = [](const std::string&) {};
        session = std::make_unique<Road::Session>(options);
    }
    void TearDown() override {
        session.reset();
        Program::ResetForTests();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    int Play(const std::string& script) {
        std::istringstream in(script);
        return session->Play(in);
    }
    static std::string ReadFile(const char* path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root;
    std::ostringstream output;
    std::unique_ptr<Road::Session> session;
};

TEST_F(PhotographRoadTest, TheMenusPhotographDialogShowsItsNoticeAndTheBackKeyClosesBoth) {
    ASSERT_EQ(session->Start(), "");
    TutorialManager::SetIsEndTutorial(true);
    std::string road = ReadFile(WAMELO_ROAD_SCRIPT);
    const auto login = road.find("# step: login");
    ASSERT_NE(login, std::string::npos);
    road.insert(login, "# step: download\nwaitfor dialog CommonDialog 30\nscreen\ntap text Yes\n");
    ASSERT_EQ(Play(road), Road::kOnBaseScene) << output.str();

    const std::string menu(kMenu);
    const std::string dialog(kDialog);
    ASSERT_EQ(Play("# step: photograph\n"
                   "waitfor BaseScene/SafeArea/MainHeader visible 60\n"
                   "wait 2\n"
                   "tap " + menu + "/HamburgerButton\n"
                   "waitfor " + menu + "/MenuContent visible 5\n"
                   "wait 1\n"
                   "tap " + menu + "/MenuContent/PhotoGraphButton\n"
                   "waitfor dialog PhotographDialog 10\n"
                   "expect dialogs PhotographDialog\n"
                   "expect hidden " + menu + "/MenuContent\n"
                   "expect hidden BaseScene/SafeArea/MainHeader\n"
                   "wait 1\n"
                   "tap " + dialog + "/Window/PhotographButton\n"
                   "waitfor dialog CommonDialog 10\n"
                   "expect dialogs PhotographDialog CommonDialog\n"
                   "back\n"
                   "waitfor dialog PhotographDialog 5\n"
                   "expect dialogs PhotographDialog\n"
                   "wait 1\n"
                   "back\n"
                   "waitfor " + dialog + " gone 5\n"
                   "expect dialogs\n"
                   "waitfor BaseScene/SafeArea/MainHeader visible 5\n"),
              Road::kOnBaseScene)
        << output.str();
}

}  // namespace
}  // namespace Wamelo
