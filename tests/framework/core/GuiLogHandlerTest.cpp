#include "framework/core/GuiLogHandler.h"

#include <gtest/gtest.h>

#include "framework/core/BuildFlavor.h"
#include "framework/core/Logger.h"
#include "host/engine/Application.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/gui/TouchInput.h"

namespace Pallex {
namespace {

using host::gui::ElementKind;
using host::gui::Gui;
using host::gui::Touch;
using host::gui::TouchInput;
using host::gui::TouchPhase;

class GuiLogHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Engine::ResetForTests();
        Gui::ResetForTests();
        TouchInput::Clear();
        Logger::ResetForTests();
        SetDebugBuildForTests(false);
        Logger::SetLogLevel(LogLevel::All);
    }
    void TearDown() override {
        host::Engine::ResetForTests();
        Gui::ResetForTests();
        TouchInput::Clear();
        Logger::ResetForTests();
        SetDebugBuildForTests(std::nullopt);
    }

    static LoggerReport Report(const std::string& caller, const std::string& message) {
        return LoggerReport(LogLevel::Info, caller, message);
    }
    static std::vector<std::string> Messages(GuiLogHandler& console) {
        std::vector<std::string> out;
        for (const LoggerReport& r : console.Reports()) out.push_back(r.Message());
        return out;
    }
    // One frame: touches as given, the per-frame update, then the GUI.
    static void Frame(std::vector<Touch> touches = {}) {
        TouchInput::SetTouches(std::move(touches));
        host::Engine::Instance().RunFrame();
        Gui::DrawFrame();
        TouchInput::Clear();
    }
    static std::vector<Touch> ThirdFingerLifted() {
        return {Touch{0, {}, {}, TouchPhase::Stationary}, Touch{1, {}, {}, TouchPhase::Stationary},
                Touch{2, {}, {}, TouchPhase::Ended}};
    }
};

TEST_F(GuiLogHandlerTest, OneComponentMadeOnFirstRequest) {
    const host::Ref<GuiLogHandler> console = GuiLogHandler::Instance();
    ASSERT_TRUE(console);
    EXPECT_EQ(GuiLogHandler::Instance(), console);
    EXPECT_EQ(console->gameObject().Name(), "GuiLogHandler");
    EXPECT_EQ(console->LogSize(), 1000);
    EXPECT_FALSE(console->IsDisplay());
    host::DestroyImmediate(console->GameObjectRef());
    const host::Ref<GuiLogHandler> fresh = GuiLogHandler::Instance();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, console);
}

TEST_F(GuiLogHandlerTest, KeepsTheNewestReportsWithinTheSize) {
    GuiLogHandler& console = *GuiLogHandler::Instance();
    console.SetLogSize(3);
    for (const char* m : {"1", "2", "3", "4", "5"}) console.HandleLog(Report("c", m));
    EXPECT_EQ(Messages(console), (std::vector<std::string>{"3", "4", "5"}));
    console.SetLogSize(1);
    EXPECT_EQ(Messages(console), std::vector<std::string>{"5"});
}

TEST_F(GuiLogHandlerTest, StartLogRegistersOnceAndOnlyWhenAllowed) {
    GuiLogHandler& console = *GuiLogHandler::Instance();
    console.StartLog(false);  // not a debug build
    Logger::Get("Test").Info("not kept");
    EXPECT_FALSE(console.LogHasBeenStarted());
    EXPECT_TRUE(console.Reports().empty());

    console.StartLog(true);
    console.StartLog(true);
    Logger::Get("Test").Info("kept once");
    EXPECT_EQ(Messages(console), std::vector<std::string>{"kept once"});

    // Destroyed, it leaves the logger.
    EXPECT_TRUE(Logger::IsEnabled(LogLevel::Info));
    host::DestroyImmediate(console.GameObjectRef());
    EXPECT_FALSE(Logger::IsEnabled(LogLevel::Info));
    SetDebugBuildForTests(true);
    GuiLogHandler& debugConsole = *GuiLogHandler::Instance();
    debugConsole.StartLog(false);
    EXPECT_TRUE(debugConsole.LogHasBeenStarted());
}

TEST_F(GuiLogHandlerTest, DrawsNothingWhileHiddenAndTheListNewestFirstWhenShown) {
    GuiLogHandler& console = *GuiLogHandler::Instance();
    console.HandleLog(Report("Alpha", "first"));
    console.HandleLog(Report("Beta", "second"));
    console.HandleLog(Report("Alpha", "third"));
    Frame();
    EXPECT_TRUE(Gui::LastFrame().empty());

    host::Application::SetScreenSize(800, 600);
    console.Show();
    Frame();
    const auto& frame = Gui::LastFrame();
    ASSERT_GE(frame.size(), 5u);
    EXPECT_EQ(frame[0].kind, ElementKind::Button);
    EXPECT_EQ(frame[0].text, "Clear");
    EXPECT_EQ(frame[0].rect, (host::gui::Rect{10, 10, 100, 50}));
    EXPECT_EQ(frame[1].kind, ElementKind::TextField);
    EXPECT_EQ(frame[1].rect, (host::gui::Rect{120, 10, 300, 50}));
    EXPECT_EQ(frame[2].kind, ElementKind::Box);
    EXPECT_EQ(frame[2].rect, (host::gui::Rect{0, 0, 800, 600}));
    const float line = static_cast<float>(Gui::Skin().label.fontSize + 10);
    EXPECT_EQ(frame[3].kind, ElementKind::BeginScrollView);
    EXPECT_EQ(frame[3].rect, (host::gui::Rect{0, 80, 800, 520}));
    EXPECT_EQ(frame[3].viewRect, (host::gui::Rect{0, 80, 10000, line * 3 - 80}));

    std::vector<std::string> labels;
    std::vector<float> tops;
    for (const auto& e : frame) {
        if (e.kind != ElementKind::Label) continue;
        labels.push_back(e.text);
        tops.push_back(e.rect.y);
    }
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_NE(labels[0].find("[Alpha]third"), std::string::npos);
    EXPECT_NE(labels[1].find("[Beta]second"), std::string::npos);
    EXPECT_NE(labels[2].find("[Alpha]first"), std::string::npos);
    EXPECT_EQ(tops, (std::vector<float>{80, 80 + line, 80 + 2 * line}));
    EXPECT_EQ(frame.back().kind, ElementKind::EndScrollView);
}

TEST_F(GuiLogHandlerTest, SearchFiltersAndClearEmpties) {
    GuiLogHandler& console = *GuiLogHandler::Instance();
    console.HandleLog(Report("Alpha", "first"));
    console.HandleLog(Report("Beta", "second"));
    console.HandleLog(Report("Alpha", "third"));
    console.Show();
    Gui::SetTextFieldInput(0, "Alpha");
    Frame();
    EXPECT_EQ(console.SearchString(), "Alpha");
    const auto labels = Gui::LastFrameTexts(ElementKind::Label);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NE(labels[0].find("third"), std::string::npos);
    EXPECT_NE(labels[1].find("first"), std::string::npos);

    Gui::PressButton("Clear");
    Frame();
    EXPECT_TRUE(console.Reports().empty());
    Frame();
    EXPECT_TRUE(Gui::LastFrameTexts(ElementKind::Label).empty());
}

TEST_F(GuiLogHandlerTest, ThirdFingerTogglesAndMovingScrollsOnlyWhenShown) {
    GuiLogHandler& console = *GuiLogHandler::Instance();
    const std::vector<Touch> drag{Touch{0, {}, {5, 7}, TouchPhase::Moved}};
    Frame(drag);
    EXPECT_EQ(console.ScrollPosition(), (host::gui::Vector2{0, 0}));

    Frame(ThirdFingerLifted());
    EXPECT_TRUE(console.IsDisplay());
    Frame(drag);
    EXPECT_EQ(console.ScrollPosition(), (host::gui::Vector2{-5, 7}));
    Frame({Touch{0, {}, {}, TouchPhase::Stationary}, Touch{1, {}, {}, TouchPhase::Stationary},
           Touch{2, {}, {}, TouchPhase::Moved}});
    EXPECT_TRUE(console.IsDisplay());

    Frame(ThirdFingerLifted());
    EXPECT_FALSE(console.IsDisplay());
    EXPECT_TRUE(Gui::LastFrame().empty());
}

}  // namespace
}  // namespace Pallex
