// The programs' command lines as a user meets them, each program run as a child process: the
// local game server's refused values and a port already in use, and the game's --keep.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProgram.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a fresh directory for server data and port files, removed afterwards, so no run
// sees what another left behind.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/wamelo-cli-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override {
        // With an error code remove_all reports failure instead of throwing, so a leftover file
        // cannot fail a test.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::vector<std::string> ServerArgs(const std::string& name) const {
        return {"--data-dir", (root / name).string(), "--port-file", (root / (name + ".port")).string()};
    }
    // The port the server wrote once it listened, after up to `seconds` of waiting for it.
    std::string PortOf(const std::string& name, int seconds = 120) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // The line is whole once its end is there.
        std::string line;
        while (std::chrono::steady_clock::now() < deadline) {
            // Opened anew in each round, as the file may not exist yet or may still be growing.
            // Without the newline, "401" could be the start of "40123". An empty result means the
            // time ran out.
            std::ifstream in(root / (name + ".port"));
            line.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (!line.empty() && line.back() == '\n') return line.substr(0, line.size() - 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }
    fs::path root;
};

TEST_F(CommandLineTest, TheServerRefusesAPortOrAServiceStatusItCannotTakeWithStatusTwo) {
    struct Case {
        const char* option;
        const char* value;
    };
    // 65536 is one past the highest port, "80x" starts like a number, and 99999999999 does not fit
    // in 32 bits.
    for (const Case c : {Case{"--port", "99999"}, Case{"--port", "65536"}, Case{"--port", "-1"},
                         Case{"--port", "80x"}, Case{"--port", ""}, Case{"--service-status", "abc"},
                         Case{"--service-status", "1.5"}, Case{"--service-status", "99999999999"}}) {
        SCOPED_TRACE(std::string(c.option) + " '" + c.value + "'");
        auto args = ServerArgs("refused");
        args.insert(args.begin(), WAMELO_DEVSERVER_PROGRAM);
        args.insert(args.end(), {c.option, c.value});
        const auto run = testsupport::Run(args, 60);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out.find("listening on"), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(c.option), std::string::npos) << run.err;
        // The quotes let even the empty value be looked for, as a pair of quotes with nothing
        // between.
        EXPECT_NE(run.err.find(std::string("\"") + c.value + "\""), std::string::npos) << run.err;
    }
}

TEST_F(CommandLineTest, PortZeroIsAnyFreePortAndASecondServerOnAPortInUseStopsWithStatusOne) {
    auto args = ServerArgs("first");
    args.insert(args.begin(), WAMELO_DEVSERVER_PROGRAM);
    // A negative service status is accepted, unlike a negative port.
    args.insert(args.end(), {"--port", "0", "--service-status", "-3"});
    testsupport::ChildProgram first;
    ASSERT_TRUE(first.Start(args));
    const std::string port = PortOf("first");
    ASSERT_FALSE(port.empty()) << "the first server never listened";
    EXPECT_NE(port, "0");

    // The second server has its own data directory and port file, so the port is all the two
    // compete for. The first must keep running until the second has given up.
    auto again = ServerArgs("second");
    again.insert(again.begin(), WAMELO_DEVSERVER_PROGRAM);
    again.insert(again.end(), {"--port", port});
    const auto second = testsupport::Run(again, 120);
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.out.find("listening on"), std::string::npos) << second.out;
    EXPECT_NE(second.err.find("127.0.0.1:" + port), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("Address already in use"), std::string::npos) << second.err;

    EXPECT_EQ(first.Stop(), 0) << "the first server was still serving and stops as asked";
}

TEST_F(CommandLineTest, TheGameKeepingItsDataWhereItCannotSaysOnlyTheFailure) {
    // Directories cannot be created under /proc even by root, so the failure does not depend on
    // who runs the test.
    const auto run = testsupport::Run({WAMELO_GAME_PROGRAM, "--keep", "/proc/nope"}, 120);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out.find("kept"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("cannot keep the data under /proc/nope"), std::string::npos) << run.err;
}

}  // namespace
