// The scripted player as a user runs it, a child process of this test: a first start played
// to the base scene against the local game server, and the program closed when the script
// ends. It ends with status 0 and nothing for the sanitizers to report.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "devserver/DevServer.h"
#include "host/engine/Clock.h"
#include "tests/support/ChildProcess.h"

namespace Wamelo {
namespace {

namespace fs = std::filesystem;

class PlayerExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server's clock and the player's start at the same moment.
        host::Clock::ResetForTests();
        char pattern[] = "/tmp/wamelo-player-exit-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        devserver::DevServerOptions options;
        options.DataDir = root / "devserver";
        options.Log = [](const std::string&) {};
        server = std::make_unique<devserver::DevServer>(options);
        server->Start();
    }
    void TearDown() override {
        server.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // What the player needs to talk to the server: its keys and every server entry's bases.
    std::map<std::string, std::string> Environment() const {
        std::map<std::string, std::string> env{{"WAMELO_SETTINGS", server->SettingsFile().string()},
                                               {"WAMELO_REVIEW_WEB_URL", server->ReviewBaseUrl()},
                                               {"WAMELO_AD_SDK_KEY", std::string(86, 'K')},
                                               {"WAMELO_REWARDED_AD_UNIT_ID", "0123456789abcdef"},
                                               {"WAMELO_ATTRIBUTION_DEV_KEY", std::string(22, 'D')}};
        for (int id = 1; id <= 4; ++id) {
            env["WAMELO_API_URL_" + std::to_string(id)] = server->BaseUrl();
            env["WAMELO_WEB_URL_" + std::to_string(id)] = server->WebBaseUrl();
        }
        return env;
    }

    // The road of a first start, up to the home.
    static std::string FirstStartScript() {
        std::ifstream in(WAMELO_ROAD_SCRIPT);
        std::stringstream text;
        text << in.rdbuf();
        const std::string road = text.str();
        return road.substr(0, road.find("# step: tutorial"));
    }

    fs::path root;
    std::unique_ptr<devserver::DevServer> server;
};

TEST_F(PlayerExitTest, AFirstStartToTheBaseSceneEndsWithStatusZeroAndNoSanitizerReport) {
    const fs::path script = root / "first-start.play";
    // Status 0 says that every command passed, the last one too.
    std::ofstream(script) << FirstStartScript() << "expect scene Scene/BaseScene\n";
    testsupport::ChildProcess player(WAMELO_PLAYER_PROGRAM,
                                     {"--data", (root / "client").string(), script.string()}, Environment());
    const auto status = player.Wait(std::chrono::seconds(280));
    ASSERT_TRUE(status) << "the player did not end\n" << player.Output();
    EXPECT_EQ(*status, 0) << player.Output() << "\n--- standard error ---\n" << player.Errors();
    EXPECT_FALSE(testsupport::HasSanitizerReport(player.Errors())) << player.Errors();
}

}  // namespace
}  // namespace Wamelo
