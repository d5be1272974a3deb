/*
 * Drives the on-screen log console through simulated frames, touches and button presses, and
 * checks which records it keeps, how it draws them and how it saves and deletes its files. Records
 * go in through HandleLog and are kept oldest first, while the screen and the saved file show them
 * newest first. A level mask given to Initialize decides what is kept, and a separate filter
 * decides only what is drawn. Engine, device, dispatcher and touch state is global, so the fixture
 * resets it around each test and gives each one its own data folder.
 */
#ifdef WAMELO_DEV_TOOLS

#include "game/app/debug/GuiLogConsole.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "framework/core/ApplicationCache.h"
#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/platform/AndroidPlatform.h"
#include "framework/platform/Platform.h"
#include "host/android/Device.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/gui/TouchInput.h"

namespace Wamelo::Util {
namespace {

namespace fs = std::filesystem;
using host::gui::ElementKind;
using host::gui::Gui;
using host::gui::Touch;
using host::gui::TouchInput;
using host::gui::TouchPhase;
using Level = GuiLogConsole::LogLevel;

// Clears the process-wide state that one test could leave to the next, including the touches and
// the last drawn frame.
void ResetAll() {
    host::android::Device::ResetForTests();
    Pallex::AndroidPlatform::ResetForTests();
    host::Engine::ResetForTests();
    Pallex::MainThreadDispatcher::ResetForTests();
    Pallex::ApplicationCache::ResetForTests();
    Pallex::Logger::ResetForTests();
    Gui::ResetForTests();
    TouchInput::Clear();
}

class GuiLogConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        // The test name keeps the folders of different tests apart, and anything left by an
        // earlier run is removed before use.
        root_ = fs::temp_directory_path() /
                ("guilogconsole-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        // The device must point at the folder before a test asks for the log path; resetting the
        // device has just dropped any earlier setting.
        host::android::Device::Update([&](host::android::DeviceDescription& d) { d.dataDirectory = root_.string(); });
        Pallex::MainThreadDispatcher::Initialize();
        console_ = GuiLogConsole::Instance();
        // Keeps records of all levels, but stack traces only for errors and fatal errors. Tests
        // that need other masks call Initialize again.
        console_->Initialize(Level::All, Level::Error | Level::Fatal);
    }
    void TearDown() override {
        ResetAll();
        fs::remove_all(root_);
    }

    // Messages in the order kept, oldest first, so back() is the latest.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& r : console_->Reports()) out.push_back(r.Message);
        return out;
    }
    // Plays one whole frame: the touches are set before the engine runs, the interface is drawn
    // after it, and the touches are cleared so that they last for this frame only.
    static void Frame(std::vector<Touch> touches = {}) {
        TouchInput::SetTouches(std::move(touches));
        host::Engine::Instance().RunFrame();
        Gui::DrawFrame();
        TouchInput::Clear();
    }
    static std::vector<std::string> Labels() { return Gui::LastFrameTexts(ElementKind::Label); }
    std::string LogsFolder() const { return Pallex::Platform::GetPersistentDirectoryPath(std::string("logs")); }

    fs::path root_;
    host::Ref<GuiLogConsole> console_;
};

TEST_F(GuiLogConsoleTest, OneConsoleInItsOwnObject) {
    EXPECT_EQ(GuiLogConsole::Instance(), console_);
    EXPECT_EQ(console_->gameObject().Name(), "GuiLogConsole");
    EXPECT_FALSE(console_->IsDisplay());
    EXPECT_EQ(console_->LogLevelFilter(), Level::All);
    EXPECT_EQ(console_->LogStyle().fontSize, 24);
}

TEST_F(GuiLogConsoleTest, LevelMasksDecideWhatIsKeptAndWithWhichStack) {
    // The second call replaces the masks from SetUp: warnings and errors are kept, and only errors
    // keep their stack.
    console_->Initialize(Level::Warn | Level::Error, Level::Error);
    console_->HandleLog("dropped", "stack", Level::Debug);
    console_->HandleLog("warned", "stack", Level::Warn);
    console_->HandleLog("failed", "at a\nat b", Level::Error);
    ASSERT_EQ(Messages(), (std::vector<std::string>{"warned", "failed"}));
    EXPECT_EQ(console_->Reports()[0].StackTrace, "");
    EXPECT_EQ(console_->Reports()[0].StackTraceLineCount, 0);
    EXPECT_EQ(console_->Reports()[1].StackTrace, "at a\nat b");
    // One line of message plus two lines of stack.
    EXPECT_EQ(console_->Reports()[1].LineCount(), 3);
}

TEST_F(GuiLogConsoleTest, LevelConversions) {
    struct Case {
        Pallex::LogLevel framework;
        Level expected;
    };
    // Info falls together with Debug. All and Off are thresholds for the logger and not levels of
    // a record, so they give None.
    for (const Case& c : {Case{Pallex::LogLevel::Fatal, Level::Fatal}, Case{Pallex::LogLevel::Error, Level::Error},
                          Case{Pallex::LogLevel::Warn, Level::Warn}, Case{Pallex::LogLevel::Info, Level::Debug},
                          Case{Pallex::LogLevel::Debug, Level::Debug}, Case{Pallex::LogLevel::All, Level::None},
                          Case{Pallex::LogLevel::Off, Level::None}})
        EXPECT_EQ(GuiLogConsole::ConvertLogLevel(c.framework), c.expected) << static_cast<int>(c.framework);
    struct EngineCase {
        host::LogLevel engine;
        Level expected;
    };
    // The engine's assertion is shown as Debug, while an exception counts as Fatal.
    for (const EngineCase& c : {EngineCase{host::LogLevel::Error, Level::Error},
                                EngineCase{host::LogLevel::Assert, Level::Debug},
                                EngineCase{host::LogLevel::Warning, Level::Warn},
                                EngineCase{host::LogLevel::Info, Level::Debug},
                                EngineCase{host::LogLevel::Exception, Level::Fatal}})
        EXPECT_EQ(GuiLogConsole::ConvertLogLevel(c.engine), c.expected) << static_cast<int>(c.engine);
}

TEST_F(GuiLogConsoleTest, FrameworkInfoAndEngineAssertionShowUnderTheDebugFilter) {
    console_->HandleLog(Pallex::LoggerReport(Pallex::LogLevel::Info, "Caller", "from the logger"));
    console_->HandleLog("an assertion", "", host::LogLevel::Assert);
    console_->HandleLog("a warning", "", host::LogLevel::Warning);
    console_->Show();
    Gui::PressButton("Debug");
    // The first frame carries the button press; the second is drawn entirely under the new filter,
    // so its labels can be checked.
    Frame();
    Frame();
    EXPECT_EQ(console_->LogLevelFilter(), Level::Debug);
    const std::vector<std::string> labels = Labels();
    // Three records were kept but the warning is filtered out. The assertion came after the
    // logger's record and is therefore drawn first.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NE(labels[0].find("<b>an assertion</b>"), std::string::npos);
    EXPECT_NE(labels[1].find("<b>from the logger</b>"), std::string::npos);
    EXPECT_EQ(console_->Reports()[0].StackTrace, "");
}

TEST_F(GuiLogConsoleTest, FilterButtonsSetTheirMasks) {
    console_->Show();
    // The masks are sums of bits: 24 is 8 + 16, so the Error button selects two levels at once,
    // and 31 has all five low bits set, which includes the other three masks.
    for (const auto& [label, mask] : std::vector<std::pair<std::string, int>>{
             {"Error", 24}, {"Warning", 4}, {"Debug", 1}, {"All", 31}}) {
        Gui::PressButton(label);
        Frame();
        EXPECT_EQ(static_cast<int>(console_->LogLevelFilter()), mask) << label;
    }
    EXPECT_EQ(Gui::LastFrameTexts(ElementKind::Button),
              (std::vector<std::string>{"All", "Debug", "Warning", "Error", "SaveLog", "DeleteLogs"}));
}

TEST_F(GuiLogConsoleTest, KeepsTheLatestFiveThousand) {
    // Records 0 to 5000 are one more than the limit, so record 0 is dropped and 1 becomes the
    // oldest.
    for (int i = 0; i < 5001; ++i) console_->HandleLog(std::to_string(i), "", Level::Info);
    ASSERT_EQ(console_->Reports().size(), 5000u);
    EXPECT_EQ(console_->Reports().front().Message, "1");
    EXPECT_EQ(console_->Reports().back().Message, "5000");
}

TEST_F(GuiLogConsoleTest, LineCounts) {
    struct Case {
        std::string text;
        int lines;
    };
    // Lines are the line breaks plus one, except that empty text has none. A break at the end
    // therefore opens a further line: "one\n" gives 2.
    for (const Case& c : {Case{"", 0}, Case{"one", 1}, Case{"one\n", 2}, Case{"a\nb\nc", 3}, Case{"\n", 2}})
        EXPECT_EQ(GuiLogConsole::CountLines(c.text), c.lines) << c.text;
}

TEST_F(GuiLogConsoleTest, ColoursAndFormat) {
    struct Case {
        Level level;
        std::string code;
        std::string name;
    };
    for (const Case& c : {Case{Level::Warn, "FFEB04FF", "Warn"}, Case{Level::Error, "FF0000FF", "Error"},
                          Case{Level::Fatal, "FF0000FF", "Fatal"}, Case{Level::Debug, "FFFFFFFF", "Debug"},
                          Case{Level::Info, "FFFFFFFF", "Info"}}) {
        EXPECT_EQ(GuiLogConsole::GetColorCode(c.level), c.code) << c.name;
        GuiLogConsole::Report report;
        report.LogLevel = c.level;
        report.Message = "msg";
        report.StackTrace = "trace";
        const std::string text = GuiLogConsole::ConvertLogFormat(report);
        // The text starts with a bracketed part whose content is left open here; the colour tag
        // has to follow right after its closing bracket.
        EXPECT_EQ(text.substr(0, 2), " [");
        EXPECT_NE(text.find("]<color=#" + c.code + ">[" + c.name + "]</color><b>msg</b>trace"), std::string::npos)
            << text;
    }
}

TEST_F(GuiLogConsoleTest, ThirdFingerLiftedTogglesTheConsole) {
    // What counts is the third touch ending while the other two are still down.
    const std::vector<Touch> lifted{Touch{0, {}, {}, TouchPhase::Stationary}, Touch{1, {}, {}, TouchPhase::Stationary},
                                    Touch{2, {}, {}, TouchPhase::Ended}};
    const std::vector<Touch> twoLifted{Touch{0, {}, {}, TouchPhase::Stationary}, Touch{1, {}, {}, TouchPhase::Ended}};
    // Two fingers with the second lifted must leave the console hidden.
    Frame(twoLifted);
    EXPECT_FALSE(console_->IsDisplay());
    Frame(lifted);
    EXPECT_TRUE(console_->IsDisplay());
    // A frame without touches changes nothing, so the console stays open until the gesture is made
    // again.
    Frame();
    EXPECT_TRUE(console_->IsDisplay());
    Frame(lifted);
    EXPECT_FALSE(console_->IsDisplay());
}

TEST_F(GuiLogConsoleTest, DrawsOnlyTheVisibleRecordsNewestFirst) {
    // Exactly as many records as the console keeps, so none is dropped and index 0 on screen is
    // record 4999.
    for (int i = 0; i < 5000; ++i) console_->HandleLog("record " + std::to_string(i), "", Level::Info);
    console_->Show();
    Frame();
    const float height = static_cast<float>(host::Application::ScreenHeight());
    // A line is 28 high. With a height of 280, for example, (280 + 28) / 28 + 1 gives 12, which
    // bounds the labels drawn however many records are kept.
    const std::size_t visible = static_cast<std::size_t>((height + 28.0f) / 28.0f) + 1;
    std::vector<std::string> labels = Labels();
    ASSERT_FALSE(labels.empty());
    EXPECT_LE(labels.size(), visible + 1);
    EXPECT_NE(labels[0].find("<b>record 4999</b>"), std::string::npos);
    // Content height counts every record's lines.
    for (const auto& e : Gui::LastFrame()) {
        if (e.kind == ElementKind::BeginScrollView) {
            EXPECT_EQ(e.viewRect.height, 5000 * 28.0f);
        }
    }

    // Scrolled to line 1000: records wholly above the line of slack are skipped; the first
    // drawn is the one at index 998, whose bottom margin reaches into the slack.
    console_->SetScrollPosition({0, 1000 * 28.0f});
    Frame();
    labels = Labels();
    ASSERT_FALSE(labels.empty());
    // The view starts at 1000 * 28 = 28000, and one line of slack moves the edge to 27972. The
    // label at index 998 starts at 27944 and is 33 high, so it ends at 27977, past the edge; index
    // 997 ends at 27949 and is skipped. Counted from the newest, index 998 is record 4001.
    EXPECT_NE(labels[0].find("<b>record " + std::to_string(4999 - 998) + "</b>"), std::string::npos) << labels[0];
    EXPECT_LE(labels.size(), visible + 2);
}

TEST_F(GuiLogConsoleTest, HiddenRecordsTakeNoLinesInTheWalk) {
    console_->HandleLog("warn", "", Level::Warn);
    console_->HandleLog("debug", "", Level::Debug);
    console_->Show();
    console_->SetLogLevelFilter(Level::Warn);
    Frame();
    ASSERT_EQ(Labels().size(), 1u);
    for (const auto& e : Gui::LastFrame()) {
        if (e.kind == ElementKind::Label) {
            // The hidden debug record is newer and would come first, yet the warning sits at the
            // top. Its height is one line of 28 plus a margin of 5.
            EXPECT_EQ(e.rect, (host::gui::Rect{0, 0, 4000, 28 + 5}));
        }
    }
}

TEST_F(GuiLogConsoleTest, SavesEveryRecordNewestFirstInADatedFile) {
    // The given instant is midnight in UTC and the name says 09, so file names use a clock nine
    // hours ahead.
    EXPECT_EQ(GuiLogConsole::LogFileName(std::chrono::system_clock::time_point(std::chrono::seconds(1767225600))),
              "2026-01-01_09-00-00-zell-logs.txt");
    console_->HandleLog("first", "", Level::Warn);
    console_->HandleLog("second", "", Level::Debug);
    // The filter affects the screen only: the debug record still has to be in the file.
    console_->SetLogLevelFilter(Level::Warn);
    console_->SaveLog();
    const fs::path file = fs::path(LogsFolder()) / "2026-01-01_09-00-00-zell-logs.txt";
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    const auto second = content.find("<b>second</b>");
    const auto first = content.find("<b>first</b>");
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(second, first);
    // Two records and one line break: the break stands between records, with none after the last.
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 1);
    // The file must not start with the UTF-8 byte order mark.
    EXPECT_NE(content.substr(0, 3), "\xEF\xBB\xBF");
    // Saving adds a record of its own with the path, after the two records above.
    EXPECT_EQ(console_->Reports().back().Message, "ログをファイルに保存しました [" + file.string() + "]");
}

TEST_F(GuiLogConsoleTest, SaveFailureIsReportedInTheConsole) {
    const fs::path blocker = fs::path(LogsFolder()) / "2026-01-01_09-00-00-zell-logs.txt";
    // A folder cannot be opened as a file for writing, so the save fails without any change to
    // permissions. The failure has to end up as a record and not as an exception.
    fs::create_directories(blocker);  // a folder where the file should go
    console_->SaveLog();
    EXPECT_EQ(console_->Reports().back().Message, "ログの保存に失敗しました [" + blocker.string() + "]");
}

TEST_F(GuiLogConsoleTest, DeletingTwiceSucceedsBothTimes) {
    console_->SaveLog();
    // A folder with a file inside makes sure that deletion goes down the whole tree.
    fs::create_directories(fs::path(LogsFolder()) / "old");
    std::ofstream(fs::path(LogsFolder()) / "old" / "a.txt") << "x";
    const std::string folder = LogsFolder();
    console_->DeleteLogs();
    EXPECT_FALSE(fs::exists(folder));
    // The folder no longer exists, and the second call still has to report success.
    console_->DeleteLogs();
    EXPECT_EQ(Messages().back(), "全てのログファイルを削除しました [" + folder + "]");
    EXPECT_EQ(Messages()[Messages().size() - 2], "全てのログファイルを削除しました [" + folder + "]");
}

TEST_F(GuiLogConsoleTest, CapturesFromOtherThreadsArriveOnTheMainThread) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i) console_->HandleLog("t" + std::to_string(t), "", Level::Info);
        });
    // All threads have finished before the check, so the empty list below means that their records
    // are waiting for a frame and not that they are late.
    for (std::thread& thread : threads) thread.join();
    EXPECT_TRUE(console_->Reports().empty());
    Frame();
    // 4 threads with 50 records each: a single frame takes over all 200 and loses none.
    EXPECT_EQ(console_->Reports().size(), 200u);
}

TEST_F(GuiLogConsoleTest, SuspendActionRunsWhenTheApplicationGoesToTheBackground) {
    int runs = 0;
    console_->SetSuspendAction([&] { ++runs; });
    // Only going to the background runs the action; coming back must not, so the count stays at 1.
    host::Engine::Instance().Pause(true);
    host::Engine::Instance().Pause(false);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace Wamelo::Util

#endif
