/*
 * Checks how AndroidPlatform writes reports to the Android system log, using SystemLog's capture
 * to read the lines back. A report given to Log is written on the main thread; a call from a
 * worker blocks until frames run there. Failures while writing go to the MainThreadDispatcher's
 * exception callback instead of the caller. The fixture starts the capture before each test body.
 */
#include "framework/platform/AndroidPlatformLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>

#include "host/engine/GameObject.h"
#include "tests/framework/core/CoreFixture.h"

namespace Pallex {
namespace {

using namespace std::chrono_literals;
using host::android::SystemLog;

class AndroidPlatformLogTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        SystemLog::StartCapture();
    }
};

TEST_F(AndroidPlatformLogTest, MissingReportOrCallbackDoesNothing) {
    AndroidPlatform::Log(nullptr);
    AndroidPlatform::UsingLog(nullptr);
    EXPECT_TRUE(SystemLog::Captured().empty());
    EXPECT_FALSE(host::GameObject::Find("MainThreadDispatcher"));  // the dispatcher was not touched
}

TEST_F(AndroidPlatformLogTest, ReportIsWrittenAtDebugPriorityWithItsLineForm) {
    const LoggerReport report(LogLevel::Warn, "Net", "timeout");
    AndroidPlatform::Log(&report);
    const auto lines = SystemLog::Captured();
    ASSERT_EQ(lines.size(), 1u);
    // The report's level does not select the priority: a Warn report is also written at Debug.
    EXPECT_EQ(lines[0].priority, host::android::LogPriority::Debug);
    EXPECT_EQ(lines[0].tag, "Net");
    EXPECT_EQ(lines[0].text, report.ToString());
}

TEST_F(AndroidPlatformLogTest, FailingWriteReleasesTheHandleAndGoesToTheDispatcher) {
    std::vector<std::string> errors;
    // Set before the failing call, as this callback is the one place where the swallowed exception
    // can be seen.
    MainThreadDispatcher::SetExceptionCallback(
        [&](std::exception_ptr e) { errors.push_back(DescribeException(e)); });
    EXPECT_NO_THROW(AndroidPlatform::UsingLog([](SystemLog&) { throw std::runtime_error("write refused"); }));
    EXPECT_EQ(SystemLog::OpenHandles(), 0);
    EXPECT_EQ(errors, std::vector<std::string>{"write refused"});
}

TEST_F(AndroidPlatformLogTest, WorkerLinesWaitForTheMainThreadAndKeepTheirOrder) {
    MainThreadDispatcher::Initialize();
    auto writer = std::async(std::launch::async, [] {
        for (const char* text : {"one", "two", "three"}) {
            const LoggerReport report(LogLevel::Info, "Worker", text);
            AndroidPlatform::Log(&report);
        }
    });
    // No frame has run yet, so the worker is still held in its first Log call. That blocking also
    // keeps each report alive, since it is a local of one loop pass.
    EXPECT_EQ(writer.wait_for(50ms), std::future_status::timeout);
    EXPECT_TRUE(SystemLog::Captured().empty());
    // Running frames lets the worker go on; the 1 ms wait in the condition gives it time between
    // them.
    ASSERT_TRUE(host::Engine::Instance().RunUntil(
        [&] { return writer.wait_for(1ms) == std::future_status::ready; }, 1000));
    const auto lines = SystemLog::Captured();
    ASSERT_EQ(lines.size(), 3u);
    // Each text ends with "]" and the message, so the part before it is left unchecked.
    EXPECT_TRUE(lines[0].text.ends_with("]one") && lines[1].text.ends_with("]two") &&
                lines[2].text.ends_with("]three"));
}

TEST_F(AndroidPlatformLogTest, NothingIsWrittenOnceTheApplicationQuits) {
    MainThreadDispatcher::Initialize();
    host::Engine::Instance().Quit();
    const LoggerReport report(LogLevel::Info, "Late", "bye");
    AndroidPlatform::Log(&report);
    // No frames run after Quit, so this call can finish only by giving up instead of waiting for
    // the main thread. The future is destroyed before the report it refers to, and its destructor
    // waits for the task.
    auto worker = std::async(std::launch::async, [&] { AndroidPlatform::Log(&report); });
    EXPECT_EQ(worker.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(SystemLog::Captured().empty());
}

}  // namespace
}  // namespace Pallex
