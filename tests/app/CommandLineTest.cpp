// The programs' command lines as a user meets them, each program run as a child process: the
// local game server's refused values and a port already in use, and the game's --keep.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace {

using std::chrono::seconds;
using testsupport::ChildProcess;
namespace fs = std::filesystem;

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/wamelo-cli-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::vector<std::string> ServerArgs(const std::string& name) const {
        return {"--data-dir", (root / name).string(), "--port-file", (root / (name + ".port")).string()};
    }
    std::string PortOf(const std::string& name) const {
        std::ifstream in(root / (name + ".port"));
        std::string port;
        in >> port;
        return port;
    }
    fs::path root;
};

TEST_F(CommandLineTest, TheServerRefusesAPortOrAServiceStatusItCannotTakeWithStatusTwo) {
    struct Case {
        const char* option;
        const char* value;
    };
    for (const Case c : {Case{"--port", "99999"}, Case{"--port", "65536"}, Case{"--port", "-1"},
                         Case{"--port", "80x"}, Case{"--port", ""}, Case{"--service-status", "abc"},
                         Case{"--service-status", "1.5"}, Case{"--service-status", "99999999999"}}) {
        SCOPED_TRACE(std::string(c.option) + " '" + c.value + "'");
        auto args = ServerArgs("refused");
        args.insert(args.end(), {c.option, c.value});
        std::string output, errors;
        EXPECT_EQ(ChildProcess::Run(WAMELO_DEVSERVER_PROGRAM, args, &output, &errors, seconds(60)), 2);
        EXPECT_EQ(output.find("listening on"), std::string::npos) << output;
        EXPECT_NE(errors.find(c.option), std::string::npos) << errors;
        EXPECT_NE(errors.find(std::string("\"") + c.value + "\""), std::string::npos) << errors;
    }
}

TEST_F(CommandLineTest, PortZeroIsAnyFreePortAndASecondServerOnAPortInUseStopsWithStatusOne) {
    auto args = ServerArgs("first");
    args.insert(args.end(), {"--port", "0", "--service-status", "-3"});
    ChildProcess first(WAMELO_DEVSERVER_PROGRAM, args);
    ASSERT_TRUE(first.WaitForOutput("listening on http://127.0.0.1:", seconds(120))) << first.Errors();
    ASSERT_TRUE(first.WaitForOutput("\n", seconds(10)));
    const std::string port = PortOf("first");
    ASSERT_FALSE(port.empty());
    EXPECT_NE(port, "0");
    EXPECT_NE(first.Output().find("127.0.0.1:" + port), std::string::npos) << first.Output();

    auto again = ServerArgs("second");
    again.insert(again.end(), {"--port", port});
    std::string output, errors;
    EXPECT_EQ(ChildProcess::Run(WAMELO_DEVSERVER_PROGRAM, again, &output, &errors, seconds(120)), 1);
    EXPECT_EQ(output.find("listening on"), std::string::npos) << output;
    EXPECT_NE(errors.find("127.0.0.1:" + port), std::string::npos) << errors;
    EXPECT_NE(errors.find("Address already in use"), std::string::npos) << errors;

    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(seconds(30)), 0) << "the first server was still serving";
}

TEST_F(CommandLineTest, TheGameKeepingItsDataWhereItCannotSaysOnlyTheFailure) {
    std::string output, errors;
    EXPECT_EQ(
        ChildProcess::Run(WAMELO_GAME_PROGRAM, {"--keep", "/proc/nope"}, &output, &errors, seconds(120)), 3);
    EXPECT_EQ(output.find("kept"), std::string::npos) << output;
    EXPECT_NE(errors.find("cannot keep the data under /proc/nope"), std::string::npos) << errors;
}

}  // namespace
