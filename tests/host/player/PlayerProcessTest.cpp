/*
 * Runs PlayerProcess::Drive against small shell scripts and checks the text it prints, the status
 * it returns and the arguments it starts the program with. The program reads commands line by line
 * from standard input and replies on file descriptor 3. A reply is a line of five numbers and then
 * a text whose length in bytes is the last number: 5 for ready, 2 for ok. The second and third
 * numbers carry the clock in milliseconds and the zone in seconds, which the driver hands to the
 * program again on a restart.
 */
#include "host/player/PlayerProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {
namespace {

namespace fs = std::filesystem;

// A stand-in program written as a shell script, so the driver's handling of a program that
// misbehaves can be shown without making the real one misbehave.
class PlayerProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test runs on one machine out of each other's files.
        dir_ = fs::temp_directory_path() / ("wamelo-player-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Program(const std::string& body) {
        const fs::path path = dir_ / ("program" + std::to_string(++programs_));
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it is made executable and started.
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    // Runs within one test share dir_/data, so files a program leaves there are still present in a
    // later run.
    int Drive(const std::string& program, const std::string& script, std::string& out, double timeout = 30) {
        PlayerProcess::DriverOptions options;
        options.replyTimeoutSeconds = timeout;
        options.program = program;
        options.dataDirectory = (dir_ / "data").string();
        std::istringstream in(script);
        std::ostringstream o;
        const int status = PlayerProcess::Drive(in, o, options);
        out = o.str();
        return status;
    }

    fs::path dir_;
    int programs_ = 0;
};

TEST_F(PlayerProcessTest, AProgramThatDiesIsReportedAndEndsTheScriptWithItsOwnStatus) {
    std::string out;
    // The program exits before it has said ready, so the error names no script line.
    EXPECT_EQ(Drive(Program("exit 4\n"), "frames 1\n", out), PlayerProcess::kProgramFailed);
    EXPECT_EQ(out, "error: the program did not start: the program died while starting (exit status 4)\n");

    // Ready, answers one command, then is killed while working on the second.
    const std::string flaky = Program(
        "printf '0 0 0 0 5\\nready' >&3\n"
        "read line; printf '0 1000 0 0 2\\nok' >&3\n"
        "read line; kill -9 $$\n");
    EXPECT_EQ(Drive(flaky, "frames 1\n\n# a comment\nframes 2\nframes 3\n", out),
              PlayerProcess::kProgramFailed);
    EXPECT_EQ(out, "ok\nerror: line 4: the program died (killed by signal 9 (Killed))\n");

    // A program that stops answering is killed after the reply time-out.
    const std::string stuck = Program("printf '0 0 0 0 5\\nready' >&3\nread line; exec sleep 60\n");
    // exec turns the shell itself into sleep, so killing the program leaves no child behind that
    // still holds descriptor 3 open.
    EXPECT_EQ(Drive(stuck, "frames 1\n", out, 1), PlayerProcess::kProgramFailed);
    EXPECT_EQ(out, "error: line 1: the program stopped answering (nothing for 1 s)\n");

    // Its data directory is the one given, kept for the next run.
    EXPECT_TRUE(fs::is_directory(dir_ / "data"));
}

TEST_F(PlayerProcessTest, RestartStartsTheProgramAgainWhereTheDevicesClockStands) {
    // Each start records its arguments; each reply moves the clock on by a minute.
    const std::string recorder = Program(
        "echo \"$@\" >> \"$WAMELO_DATA_DIR/starts\"\n"
        "printf '0 1767225600000 32400 0 5\\nready' >&3\n"
        "while read line; do printf '0 1767225660000 32400 0 2\\nok' >&3; done\n");
    std::string out;
    // The last line is a mistake in the script, so the run ends with status 2 and the line's
    // usage, not with kProgramFailed.
    EXPECT_EQ(Drive(recorder, "frames 1\nstrict off\nrestart\nrestart now\n", out), 2);
    EXPECT_EQ(out, "ok\nok\nok\nerror: line 4: usage: restart\n");
    std::ifstream starts(dir_ / "data" / "starts");
    std::string first, second;
    std::getline(starts, first);
    std::getline(starts, second);
    // With no start time in the options, the driver begins at 1767225600000 with zone 0 and strict
    // on.
    EXPECT_EQ(first, "--serve --data " + (dir_ / "data").string() +
                         " --clock-ms 1767225600000 --zone 0 --strict on");
    // The restart passes on the clock and zone of the latest reply, one minute (60000 ms) after
    // the first start, and the strict mode the script had set.
    EXPECT_EQ(second, "--serve --data " + (dir_ / "data").string() +
                          " --clock-ms 1767225660000 --zone 32400 --strict off");
}

TEST_F(PlayerProcessTest, TheProgramsOwnOptionsAndTheDriversStartTimeReachEveryStart) {
    const std::string recorder = Program(
        "echo \"$@\" >> \"$WAMELO_DATA_DIR/starts\"\n"
        "printf '0 1800000000000 0 0 5\\nready' >&3\n"
        "while read line; do printf '0 1800000001000 0 0 2\\nok' >&3; done\n");
    PlayerProcess::DriverOptions options;
    options.program = recorder;
    options.dataDirectory = (dir_ / "data").string();
    // Applies to the first start alone; the restart uses the 1800000001000 that the program last
    // reported. The extra arguments follow the driver's own on both starts.
    options.startUnixMilliseconds = 1800000000000;
    options.programArguments = {"--server-mode", "none"};
    std::istringstream in("frames 1\nrestart\n");
    std::ostringstream out;
    EXPECT_EQ(PlayerProcess::Drive(in, out, options), 0);
    EXPECT_EQ(out.str(), "ok\nok\n");
    std::ifstream starts(dir_ / "data" / "starts");
    std::string first, second;
    std::getline(starts, first);
    std::getline(starts, second);
    const std::string data = "--serve --data " + (dir_ / "data").string();
    EXPECT_EQ(first, data + " --clock-ms 1800000000000 --zone 0 --strict on --server-mode none");
    EXPECT_EQ(second, data + " --clock-ms 1800000001000 --zone 0 --strict on --server-mode none");
}

}  // namespace
}  // namespace host
