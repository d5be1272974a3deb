// The scripted player as a newcomer runs it: the real wamelo-player as a child process, with
// no settings of its own, against the local game server it starts inside its program, or
// against a wamelo-devserver started beside it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/ProgramRoads.h"
#include "tests/support/ChildProgram.h"

namespace Wamelo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using testing::kFirstStart;

// A later start of the same player: no language panel, the title shows the stored id, and
// its login is answered by a server that knows the player.
constexpr const char* kLaterStart = R"(waitfor scene Scene/TitleScene 90
expect pref INT_LANGUAGE_CODE 2
waitfor Canvas/StartButton visible 30
text Canvas/PlayerId
tap Canvas/StartButton
waitfor scene Scene/BaseScene 60
waitfor BaseScene/HomeBG/HomeSubscene visible 60
)";

class PlayerProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/wamelo-player-program-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    std::string Script(const std::string& name, const std::string& text) {
        const fs::path path = root_ / name;
        std::ofstream(path) << text;
        return path.string();
    }

    static testsupport::ProgramRun Player(std::vector<std::string> args) {
        args.insert(args.begin(), WAMELO_PLAYER_PROGRAM);
        return testsupport::Run(args);
    }

    // The ids the title showed ("PlayerId : ID") in a run's output, in order.
    static std::vector<std::string> ShownPlayerIds(const std::string& out) {
        static const std::regex shown("^PlayerId : (.+)$", std::regex::multiline);
        std::vector<std::string> ids;
        for (std::sregex_iterator i(out.begin(), out.end(), shown), end; i != end; ++i)
            ids.push_back((*i)[1]);
        return ids;
    }

    static std::string Describe(const testsupport::ProgramRun& run) {
        return "status " + std::to_string(run.status) + "\n--- out ---\n" + run.out + "\n--- err ---\n" +
               run.err;
    }

    fs::path root_;
};

TEST_F(PlayerProgramTest, AScriptReachesTheBaseSceneWithNoSettingsAndASecondRunIsASecondStart) {
    const std::string data = (root_ / "kept").string();
    const auto first = Player({"--data", data, Script("first.play", kFirstStart)});
    ASSERT_EQ(first.status, 0) << Describe(first);
    // The server's state lives beside the program's data, in the run's directory.
    EXPECT_TRUE(fs::exists(fs::path(data) / "devserver" / "devserver.db"));
    EXPECT_TRUE(fs::exists(fs::path(data) / "devserver" / "settings.conf"));

    const auto second = Player({"--data", data, Script("later.play", kLaterStart)});
    ASSERT_EQ(second.status, 0) << Describe(second);
    EXPECT_EQ(ShownPlayerIds(second.out).size(), 1u) << second.out;

    // With no server, nothing names one and the first scene stays.
    const auto alone = Player({"--no-server", Script("alone.play", "waitfor scene Scene/SplashScene 3\n")});
    EXPECT_EQ(alone.status, 1) << Describe(alone);
    EXPECT_THAT(alone.out, HasSubstr("(the scene is \"Scene/InitScene\")"));
}

TEST_F(PlayerProgramTest, ARestartComesBackOnTheServersStoredState) {
    // Killed on the base scene, the program and its server start again; the title shows the
    // account the first start made, and the server started again lets it in, twice.
    const auto run = Player({Script(
        "restart.play", std::string(kFirstStart) + "restart\n" + kLaterStart + "restart\n" + kLaterStart)});
    ASSERT_EQ(run.status, 0) << Describe(run);
    const auto ids = ShownPlayerIds(run.out);
    ASSERT_EQ(ids.size(), 2u) << run.out;
    EXPECT_EQ(ids[0], ids[1]);
}

TEST_F(PlayerProgramTest, ASeparatelyStartedServerIsPlayedAgainstWithItsSettingsFile) {
    const fs::path serverData = root_ / "server";
    const fs::path portFile = root_ / "port";
    testsupport::ChildProgram server;
    ASSERT_TRUE(server.Start(
        {WAMELO_DEVSERVER_PROGRAM, "--data-dir", serverData.string(), "--port-file", portFile.string()}));
    const std::string port = testing::PortWritten(portFile);
    ASSERT_FALSE(port.empty()) << "the server did not start";

    const auto before = std::chrono::system_clock::now();
    const auto run = Player({"--server", "http://127.0.0.1:" + port, "--server-settings",
                             (serverData / "settings.conf").string(),
                             Script("first.play", std::string("clock\n") + kFirstStart)});
    ASSERT_EQ(run.status, 0) << Describe(run);
    // The run started at the real time, which the server reads too.
    std::smatch clock;
    ASSERT_TRUE(std::regex_search(run.out, clock, std::regex("\\(unix (\\d+),"))) << run.out;
    const auto started = std::chrono::system_clock::time_point(std::chrono::seconds(std::stoll(clock[1])));
    EXPECT_LT(std::chrono::abs(started - before), std::chrono::minutes(5));
    EXPECT_EQ(server.Stop(), 0);
}

TEST_F(PlayerProgramTest, AProgramThatCannotStartOrAWrongCommandLineSaysSo) {
    const std::string script = Script("one.play", "frames 1\n");
    const auto nowhere = Player({"--scene", "Scene/Nowhere", script});
    EXPECT_EQ(nowhere.status, 3) << Describe(nowhere);
    EXPECT_THAT(nowhere.out, HasSubstr("there is no scene 'Scene/Nowhere'"));

    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const Case wrong[] = {
        {{"--server", "http://127.0.0.1:1", script}, "usage"},
        {{"--server-settings", script, script}, "usage"},
        {{"--no-server", "--server", "http://127.0.0.1:1", "--server-settings", script, script}, "usage"},
        {{"--server", "http://127.0.0.1:1", "--server-settings", (root_ / "absent.conf").string(), script},
         "cannot read"},
    };
    for (const Case& c : wrong) {
        const auto run = Player(c.args);
        EXPECT_EQ(run.status, 2) << c.args[0] << "\n" << Describe(run);
        EXPECT_THAT(run.err, HasSubstr(c.said));
    }
}

}  // namespace
}  // namespace Wamelo
