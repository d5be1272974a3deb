#include "framework/core/Logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include "framework/core/BuildFlavor.h"
#include "framework/core/DebugLogHandler.h"
#include "framework/core/Exceptions.h"
#include "host/android/SystemLog.h"
#include "tests/framework/core/CoreFixture.h"

namespace Pallex {
namespace {

class RecordingHandler : public ILoggerHandler {
public:
    void HandleLog(const LoggerReport& report) override {
        std::lock_guard guard(lock);
        reports.push_back({report.LogLevel(), report.CallerName(), report.Message()});
    }
    struct Entry {
        LogLevel level;
        std::string caller;
        std::string message;
    };
    std::vector<std::string> Messages() {
        std::lock_guard guard(lock);
        std::vector<std::string> out;
        for (const auto& r : reports) out.push_back(r.message);
        return out;
    }
    std::mutex lock;
    std::vector<Entry> reports;
};

class ThrowingHandler : public ILoggerHandler {
public:
    void HandleLog(const LoggerReport&) override { throw InvalidOperationException("handler broke"); }
};

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override { Start(false); }
    void TearDown() override { testing::ResetCore(std::nullopt); }
    void Start(bool debugBuild) { testing::ResetCore(debugBuild); }
    // A handler that sees everything, in a build without the debug handler.
    std::shared_ptr<RecordingHandler> Record() {
        auto handler = std::make_shared<RecordingHandler>();
        Logger::AddHandler(handler);
        Logger::SetLogLevel(LogLevel::All);
        return handler;
    }
};

struct Probe {};

TEST_F(LoggerTest, NamesResolveToOneLoggerEach) {
    ILogger& byDefault = Logger::Get("Default");
    EXPECT_EQ(&Logger::Get(static_cast<const char*>(nullptr)), &byDefault);
    EXPECT_EQ(&Logger::Get(""), &byDefault);
    EXPECT_EQ(&Logger::Get(std::string("Default")), &byDefault);
    EXPECT_NE(&Logger::Get("Other"), &byDefault);

    EXPECT_EQ(&Logger::Get<Probe>(), &Logger::Get<Probe>());
    EXPECT_EQ(&Logger::Get<Probe>(), &Logger::Get("Pallex.(anonymous namespace).Probe"));
    EXPECT_EQ(static_cast<Logger&>(Logger::Get<Logger>()).CallerName(), "Pallex.Logger");
}

TEST_F(LoggerTest, SameNewNameFromManyThreadsGivesOneInstance) {
    std::vector<std::thread> threads;
    std::vector<ILogger*> seen(8);
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &Logger::Get("Race.Name"); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(std::set<ILogger*>(seen.begin(), seen.end()).size(), 1u);
}

TEST_F(LoggerTest, MessageTextsOfBothForms) {
    auto handler = Record();
    ILogger& log = Logger::Get("Texts");
    std::string empty;
    const char* missing = nullptr;
    std::shared_ptr<int> noObject;

    log.Info(missing);
    log.Info("");
    log.Info(empty);
    log.Info("plain");
    log.Info(nullptr, std::span<const TextArg>());
    log.Info(42, empty);
    log.Info("x", 1, noObject);
    log.Info("a {0} b", 5);
    log.Info("value {1}", "p", "q");
    log.Info("{0}|{1,4}|{2,-3}|{3:D3}|{4:X}|{{x}}", "s", 7, "ab", 5, 255);
    log.Info("{0} {1}", true, 1.5);
    log.Info(2.5f);
    log.Info(1e20);
    log.Info("{0}", missing);

    EXPECT_THAT(
        handler->Messages(),
        ::testing::ElementsAre("(Null string)", "(Empty string)", "(Empty string)", "plain", "(Null object)",
                               "42, (Empty string)", "x, 1, (Null object)", "a 5 b", "value {1}, p, q",
                               "s|   7|ab |005|FF|{x}", "True 1.5", "2.5", "1E+20", ""));
}

TEST_F(LoggerTest, ErrorObjectsPrintTheirFullDescription) {
    auto handler = Record();
    try {
        throw InvalidOperationException("outer", std::make_exception_ptr(FormatException("inner")));
    } catch (const std::exception& e) {
        Logger::Get("Errors").Error(e, std::span<const TextArg>());
    }
    ASSERT_EQ(handler->reports.size(), 1u);
    EXPECT_EQ(handler->reports[0].message,
              "Pallex.InvalidOperationException: outer ---> Pallex.FormatException: inner\n"
              "   --- End of inner exception stack trace ---");
}

TEST_F(LoggerTest, BadFormatTextRaisesAlsoWhenFiltered) {
    ILogger& log = Logger::Get("Format");
    for (LogLevel threshold : {LogLevel::All, LogLevel::Off}) {
        Logger::RemoveAllHandlers();
        Logger::AddHandler(std::make_shared<RecordingHandler>());
        Logger::SetLogLevel(threshold);
        EXPECT_THROW(log.Debug("{0} and {1}", 1), FormatException);
        EXPECT_THROW(log.Debug("{0} unclosed {", 1), FormatException);
        EXPECT_THROW(log.Debug("{0} stray }", 1), FormatException);
        EXPECT_NO_THROW(log.Debug("no {1} zero", 1));  // no "{0}": joined, never formatted
    }
}

TEST_F(LoggerTest, ThresholdLetsThroughLevelsAtMostItsValue) {
    struct Case {
        LogLevel threshold;
        std::vector<std::string> passed;
    };
    const Case cases[] = {
        {LogLevel::All, {"Debug", "Info", "Warn", "Error", "Fatal"}},
        {LogLevel::Debug, {"Debug", "Info", "Warn", "Error", "Fatal"}},
        {LogLevel::Info, {"Info", "Warn", "Error", "Fatal"}},
        {LogLevel::Warn, {"Warn", "Error", "Fatal"}},
        {LogLevel::Error, {"Error", "Fatal"}},
        {LogLevel::Fatal, {"Fatal"}},
        {LogLevel::Off, {}},
    };
    ILogger& log = Logger::Get("Levels");
    for (const Case& c : cases) {
        Logger::RemoveAllHandlers();
        auto handler = std::make_shared<RecordingHandler>();
        Logger::AddHandler(handler);
        Logger::SetLogLevel(c.threshold);
        log.Debug("Debug");
        log.Info("Info");
        log.Warn("Warn");
        log.Error("Error");
        log.Fatal("Fatal");
        log.Debug("{0}", "Debug");
        log.Fatal("{0}", "Fatal");
        std::vector<std::string> expected = c.passed;
        for (const auto& level : c.passed)
            if (level == "Debug" || level == "Fatal") expected.push_back(level);
        EXPECT_EQ(handler->Messages(), expected) << ToString(c.threshold);
    }
}

TEST_F(LoggerTest, NonDebugBuildWritesOnlyFatalUntilRaised) {
    host::android::SystemLog::StartCapture();
    Logger::Get("Quiet").Fatal("dropped: no handler");
    EXPECT_TRUE(host::android::SystemLog::Captured().empty());

    auto handler = std::make_shared<RecordingHandler>();
    Logger::AddHandler(handler);
    Logger::Get("Quiet").Error("below the threshold");
    Logger::Get("Quiet").Fatal("delivered");
    EXPECT_THAT(handler->Messages(), ::testing::ElementsAre("delivered"));
}

TEST_F(LoggerTest, DebugBuildBootstrapRegistersOneDebugHandlerAndWritesTheFirstLine) {
    Start(true);
    host::android::SystemLog::StartCapture();
    Logger::Get("Boot").Debug("first");
    Logger::AddHandler(std::make_shared<RecordingHandler>());  // must not register a second debug handler
    Logger::Get("Boot").Debug("second");

    const auto lines = host::android::SystemLog::Captured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].priority, host::android::LogPriority::Debug);
    EXPECT_EQ(lines[0].tag, "Boot");
    EXPECT_THAT(lines[0].text, ::testing::MatchesRegex(R"(\[[^]]+\]\[Debug\]\[Boot\]first)"));
}

TEST_F(LoggerTest, LevelSetBeforeFirstUseSurvivesTheBootstrap) {
    Start(true);
    Logger::SetLogLevel(LogLevel::Info);
    auto handler = std::make_shared<RecordingHandler>();
    Logger::AddHandler(handler);
    Logger::Get("Early").Debug("dropped");
    Logger::Get("Early").Info("kept");
    EXPECT_THAT(handler->Messages(), ::testing::ElementsAre("kept"));
}

TEST_F(LoggerTest, HandlerRegistrationIsByIdentity) {
    auto a = std::make_shared<RecordingHandler>();
    auto b = std::make_shared<RecordingHandler>();
    Logger::AddHandler(a);
    Logger::AddHandler(a);
    Logger::RemoveHandler(b);
    EXPECT_TRUE(Logger::ContainsHandler(a));
    EXPECT_FALSE(Logger::ContainsHandler(b));
    Logger::SetLogLevel(LogLevel::All);
    Logger::Get("Ids").Info("once");
    EXPECT_EQ(a->reports.size(), 1u);
    Logger::RemoveHandler(a);
    EXPECT_FALSE(Logger::ContainsHandler(a));
    EXPECT_THROW(Logger::AddHandler(nullptr), ArgumentNullException);
}

TEST_F(LoggerTest, FailingHandlerStopsDeliveryForThatReportOnly) {
    auto before = std::make_shared<RecordingHandler>();
    auto after = std::make_shared<RecordingHandler>();
    auto thrower = std::make_shared<ThrowingHandler>();
    Logger::AddHandler(before);
    Logger::AddHandler(thrower);
    Logger::AddHandler(after);
    Logger::SetLogLevel(LogLevel::All);
    EXPECT_THROW(Logger::Get("Chain").Info("one"), InvalidOperationException);
    Logger::RemoveHandler(thrower);
    Logger::Get("Chain").Info("two");
    EXPECT_THAT(before->Messages(), ::testing::ElementsAre("one", "two"));
    EXPECT_THAT(after->Messages(), ::testing::ElementsAre("two"));
}

TEST_F(LoggerTest, ReportLineForm) {
    LoggerReport report(LogLevel::Warn, "Net", "timeout");
    EXPECT_THAT(report.ToString(),
                ::testing::MatchesRegex(
                    R"(\[[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}\]\[Warn\]\[Net\]timeout)"));
    report.SetLogLevel(static_cast<LogLevel>(3));
    EXPECT_THAT(report.ToString(), ::testing::EndsWith("][3][Net]timeout"));
    report.SetMessage("{0} stays as text");
    EXPECT_THAT(report.ToString(), ::testing::EndsWith("]{0} stays as text"));
}

TEST_F(LoggerTest, DebugHandlerReportsItsOwnFailureOnTheConsole) {
    // A worker writing before the main thread made the dispatcher: the write cannot reach
    // the main thread, and the handler says so on the console instead of raising.
    DebugLogHandler handler(true);
    LoggerReport report(LogLevel::Info, "Net", "lost");
    std::thread worker([&] { EXPECT_NO_THROW(handler.HandleLog(report)); });
    worker.join();
    const auto console = host::Log::Capture(host::LogLevel::Error);
    ASSERT_EQ(console.size(), 2u);
    EXPECT_EQ(console[0], std::string("DebugLogHandler Error: Pallex.Exception: ") +
                              MainThreadDispatcher::kCreateOnMainThreadMessage);
    EXPECT_THAT(console[1], ::testing::EndsWith("][Info][Net]lost"));

    host::android::SystemLog::StartCapture();
    DebugLogHandler(false).HandleLog(report);
    EXPECT_TRUE(host::android::SystemLog::Captured().empty());
}

TEST_F(LoggerTest, ManyThreadsLogging) {
    auto handler = Record();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Logger::Get("Thread" + std::to_string(t)).Info("{0}", i);
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(handler->reports.size(), 800u);
}

}  // namespace
}  // namespace Pallex
