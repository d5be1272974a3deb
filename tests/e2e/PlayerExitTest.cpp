// The scripted player as a user runs it, a child process of this test: a first start played
// to the base scene against its own local game server, and the program closed when the script
// ends. It ends with status 0 and nothing for the sanitizers to report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ChildProgram.h"

namespace Wamelo {
namespace {

namespace fs = std::filesystem;

// Whether a sanitizer reported anything on standard error.
bool HasSanitizerReport(const std::string& errors) {
    for (const char* mark :
         {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"})
        if (errors.find(mark) != std::string::npos) return true;
    return false;
}

class PlayerExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/wamelo-player-exit-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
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
};

TEST_F(PlayerExitTest, AFirstStartToTheBaseSceneEndsWithStatusZeroAndNoSanitizerReport) {
    const fs::path script = root / "first-start.play";
    // Status 0 says that every command passed, the last one too.
    std::ofstream(script) << FirstStartScript() << "expect scene Scene/BaseScene\n";
    // As a user runs it: the player starts the local game server itself.
    const auto run = testsupport::Run({WAMELO_PLAYER_PROGRAM, script.string()}, 280);
    EXPECT_EQ(run.status, 0) << run.out << "\n--- standard error ---\n" << run.err;
    EXPECT_FALSE(HasSanitizerReport(run.err)) << run.err;
}

}  // namespace
}  // namespace Wamelo
