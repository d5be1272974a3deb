#include "host/engine/gui/ImmediateGui.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "host/engine/gui/TouchInput.h"

namespace host::gui {
namespace {

class ImmediateGuiTest : public ::testing::Test {
protected:
    void SetUp() override { Gui::ResetForTests(); }
    void TearDown() override {
        Gui::ResetForTests();
        TouchInput::Clear();
    }
};

TEST_F(ImmediateGuiTest, RecordsWhatAFrameDrawsInOrderWithScrollDepth) {
    Gui::AddDrawer([] {
        Gui::Box(Rect{0, 0, 100, 100}, "");
        const Vector2 scroll =
            Gui::BeginScrollView(Rect{0, 80, 50, 20}, Vector2{1, 2}, Rect{0, 80, 10000, 40});
        EXPECT_EQ(scroll, (Vector2{1, 2}));
        Gui::Label(Rect{0, 80, 10000, 24}, "line");
        Gui::EndScrollView();
    });
    Gui::DrawFrame();
    const auto& frame = Gui::LastFrame();
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[0].kind, ElementKind::Box);
    EXPECT_EQ(frame[1].kind, ElementKind::BeginScrollView);
    EXPECT_EQ(frame[1].viewRect, (Rect{0, 80, 10000, 40}));
    EXPECT_EQ(frame[2].text, "line");
    EXPECT_EQ(frame[2].depth, 1);
    EXPECT_EQ(frame[3].kind, ElementKind::EndScrollView);
    EXPECT_EQ(frame[3].depth, 0);
}

TEST_F(ImmediateGuiTest, QueuedPressReachesTheFirstMatchingButtonOfTheNextFrameOnly) {
    std::vector<std::string> pressed;
    Gui::AddDrawer([&] {
        if (Gui::Button(Rect{}, "A")) pressed.push_back("A1");
        if (Gui::Button(Rect{}, "A")) pressed.push_back("A2");
        if (Gui::Button(Rect{}, "B")) pressed.push_back("B");
    });
    Gui::PressButton("A");
    Gui::PressButton("Missing");
    Gui::DrawFrame();
    Gui::DrawFrame();
    EXPECT_EQ(pressed, std::vector<std::string>{"A1"});
    EXPECT_EQ(Gui::LastFrameTexts(ElementKind::Button), (std::vector<std::string>{"A", "A", "B"}));
}

TEST_F(ImmediateGuiTest, TextFieldInputBySecondFieldIndex) {
    std::string first = "one";
    std::string second = "two";
    Gui::AddDrawer([&] {
        first = Gui::TextField(Rect{}, first);
        second = Gui::TextField(Rect{}, second);
    });
    Gui::SetTextFieldInput(1, "typed");
    Gui::DrawFrame();
    EXPECT_EQ(first, "one");
    EXPECT_EQ(second, "typed");
    EXPECT_EQ(Gui::LastFrameTexts(ElementKind::TextField), (std::vector<std::string>{"one", "typed"}));
}

TEST_F(ImmediateGuiTest, FailingOrRemovedDrawersDoNotStopTheFrame) {
    Gui::DrawerId second = 0;
    Gui::AddDrawer([&] {
        Gui::RemoveDrawer(second);
        Gui::BeginScrollView(Rect{}, Vector2{}, Rect{});
        throw std::runtime_error("broken drawer");
    });
    second = Gui::AddDrawer([] { Gui::Label(Rect{}, "removed"); });
    Gui::AddDrawer([] { Gui::Label(Rect{}, "after"); });
    Gui::DrawFrame();
    EXPECT_EQ(Gui::LastFrameTexts(ElementKind::Label), std::vector<std::string>{"after"});
    EXPECT_EQ(Gui::LastFrame().back().depth, 0);
}

TEST_F(ImmediateGuiTest, TouchesAsFed) {
    EXPECT_EQ(TouchInput::TouchCount(), 0);
    TouchInput::SetTouches(
        {Touch{0, {1, 2}, {3, 4}, TouchPhase::Moved}, Touch{1, {}, {}, TouchPhase::Ended}});
    EXPECT_EQ(TouchInput::TouchCount(), 2);
    EXPECT_EQ(TouchInput::GetTouch(0).deltaPosition, (Vector2{3, 4}));
    EXPECT_EQ(TouchInput::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(TouchInput::GetTouch(5).fingerId, 0);
}

}  // namespace
}  // namespace host::gui
