/*
 * Writes through SystemLog and compares three views of the result: the log file, the in-memory
 * capture and the count of open handles. The log is static state shared by the process, so the
 * fixture resets it after each test.
 */
#include "host/android/SystemLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace host::android {
namespace {

class SystemLogTest : public ::testing::Test {
protected:
    void TearDown() override { SystemLog::ResetForTests(); }
};

TEST_F(SystemLogTest, LinesGoToTheChosenFileAndTheCapture) {
    const auto path =
        std::filesystem::temp_directory_path() /
        ("systemlog-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    // A file left by an earlier run with the same seed could add lines to the exact text compared
    // below.
    std::filesystem::remove(path);
    SystemLog::SetLogFile(path.string());
    SystemLog::StartCapture();
    // The return value counts the whole written line with prefix and line break, 15 bytes here.
    EXPECT_EQ(SystemLog::d("Net", "timeout"), static_cast<int>(std::string("D/Net: timeout\n").size()));
    SystemLog::println(LogPriority::Error, "Db", "two\nlines");
    SystemLog::StopCapture();
    SystemLog::d("Net", "not captured");
    SystemLog::SetLogFile("");

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // A text with a line break is one entry with one prefix. The file also has the line written
    // after the capture stopped.
    EXPECT_EQ(text.str(), "D/Net: timeout\nE/Db: two\nlines\nD/Net: not captured\n");
    const std::vector<LogLine> expected = {{LogPriority::Debug, "Net", "timeout"},
                                           {LogPriority::Error, "Db", "two\nlines"}};
    EXPECT_EQ(SystemLog::Captured(), expected);
    std::filesystem::remove(path);
}

TEST_F(SystemLogTest, FailingWritesRaiseAndWriteNothing) {
    SystemLog::StartCapture();
    SystemLog::FailNextWrites(1);
    // A failed write raises and is not captured either; the failure is used up, so the next line
    // goes through.
    EXPECT_THROW(SystemLog::d("T", "lost"), std::runtime_error);
    SystemLog::d("T", "kept");
    ASSERT_EQ(SystemLog::Captured().size(), 1u);
    EXPECT_EQ(SystemLog::Captured()[0].text, "kept");
}

TEST_F(SystemLogTest, HandlesAreCounted) {
    EXPECT_EQ(SystemLog::OpenHandles(), 0);
    {
        SystemLog a;
        SystemLog b;
        EXPECT_EQ(SystemLog::OpenHandles(), 2);
    }
    EXPECT_EQ(SystemLog::OpenHandles(), 0);
    // A missing parent folder is not created but reported at once.
    EXPECT_THROW(SystemLog::SetLogFile("/nonexistent-dir/x/log.txt"), std::runtime_error);
}

}  // namespace
}  // namespace host::android
