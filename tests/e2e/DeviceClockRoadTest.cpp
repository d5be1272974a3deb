// A device whose clock runs ahead of the game server's, played by the real wamelo-player against
// a wamelo-devserver started beside it with its default time window: each reads its own clock,
// the server the real one. Half an hour and more ahead, the home shows the client's clock notice
// and its OK goes back to the title; past the server's window, the server refuses the device's
// first request.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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

// The server's window when no setting names one.
constexpr std::int64_t kWindow = 3600;

using testing::kFirstStart;

std::int64_t RealNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class DeviceClockRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/wamelo-device-clock-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        const fs::path portFile = root_ / "port";
        // The server's request lines (method, path, status) go to its standard error, kept here.
        ASSERT_TRUE(
            server_.Start({"/bin/sh", "-c", "exec \"$0\" --data-dir \"$1\" --port-file \"$2\" 2>\"$3\"",
                           WAMELO_DEVSERVER_PROGRAM, (root_ / "server").string(), portFile.string(),
                           (root_ / "requests.log").string()}));
        port_ = testing::PortWritten(portFile);
        ASSERT_FALSE(port_.empty()) << "the server did not start";
    }
    void TearDown() override {
        server_.Stop();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // The player on a fresh device whose clock is set `ahead` seconds past the real time as the
    // script starts, then runs on.
    testsupport::ProgramRun PlayAhead(std::int64_t ahead, const std::string& script) {
        const fs::path path = root_ / "device.play";
        std::ofstream(path) << "settime " << RealNow() + ahead << "\n" << script;
        return testsupport::Run({WAMELO_PLAYER_PROGRAM, "--data", (root_ / "device").string(), "--server",
                                 "http://127.0.0.1:" + port_, "--server-settings",
                                 (root_ / "server" / "settings.conf").string(), path.string()});
    }
    std::string Requests() const {
        std::ifstream in(root_ / "requests.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string Describe(const testsupport::ProgramRun& run) {
        return "status " + std::to_string(run.status) + "\n--- out ---\n" + run.out + "\n--- err ---\n" +
               run.err;
    }

    fs::path root_;
    testsupport::ChildProgram server_;
    std::string port_;
};

TEST_F(DeviceClockRoadTest, ADeviceHalfAnHourAndMoreAheadSeesTheClockNoticeAtTheHomeAndGoesBackToTheTitle) {
    // 2000 s ahead as the script starts: the notice shows from 1801 s on, and the server's window
    // lets the requests in however the start's waits move the device's clock.
    const auto run = PlayAhead(2000, std::string(kFirstStart) +
                                         "waitfor BaseScene/CommonDialog/Body/Window/Head text!=\"\" 60\n"
                                         "screen\n"
                                         "tap BaseScene/CommonDialog/Body/Window/Buttons/OkButton\n"
                                         "waitfor scene Scene/TitleScene 60\n");
    EXPECT_EQ(run.status, 0) << Describe(run);
    // The notice lies over the whole base scene, titled in the player's language.
    EXPECT_THAT(run.out, ::testing::ContainsRegex("\n  CommonDialog\n.*\n *Head \\[\"Clock [Ee]rror\"\\]"));
    EXPECT_THAT(Requests(), HasSubstr("GET /home/status 200"));
    EXPECT_THAT(Requests(), ::testing::Not(HasSubstr(" 400"))) << "every request was in the window";
}

TEST_F(DeviceClockRoadTest, ARequestStampedPastTheServersWindowIsRefused) {
    // Past the window and a minute more: the first signed request is refused.
    const auto run = PlayAhead(kWindow + 60 + 40,
                               "waitfor Canvas/LanguageSelect visible 30\n"
                               "tap text English\n"
                               "waitfor scene Scene/TitleScene 60\n");
    EXPECT_NE(run.status, 0) << "the title is never reached\n" << Describe(run);
    EXPECT_THAT(Requests(), HasSubstr(" 400")) << Requests();
    EXPECT_THAT(Requests(), ::testing::Not(HasSubstr(" 200")));
}

}  // namespace
}  // namespace Wamelo
