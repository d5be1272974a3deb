#include "host/player/PlayerScript.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host/engine/Engine.h"
#include "host/input/Input.h"
#include "host/player/ScriptedPlayer.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/Selectable.h"

namespace host {
namespace {

class PlayerScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Input::ResetForTests();
        Screen::ResetForTests();
    }
    void TearDown() override { Engine::ResetForTests(); }
};

TEST(PlayerScriptWords, QuotesKeepSpacesAndCommentsAreSkipped) {
    using V = std::vector<std::string>;
    EXPECT_EQ(PlayerScript::Tokenize(R"(tap "Canvas/List/Item 0: A")"), (V{"tap", "Canvas/List/Item 0: A"}));
    EXPECT_EQ(PlayerScript::Tokenize(R"(type Canvas/Name "say \"hi\"")"), (V{"type", "Canvas/Name", "say \"hi\""}));
    EXPECT_EQ(PlayerScript::Tokenize(R"(type F "")"), (V{"type", "F", ""}));
    EXPECT_TRUE(PlayerScript::Tokenize("   # a comment").empty());
    EXPECT_THROW(PlayerScript::Tokenize(R"(tap "open)"), PlayerException);
}

TEST_F(PlayerScriptTest, RunsCommandsAndStopsAtTheFirstError) {
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto button = GameObject::Create("Go");
    button->SetParent(canvas);
    RectTransform::Of(button)->SetSizeDelta({200, 100});
    button->AddComponent<Image>();
    int clicks = 0;
    button->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    auto label = GameObject::Create("Label");
    label->SetParent(button);
    label->AddComponent<Text>()->SetText("Go on");

    std::istringstream script(
        "# a small road\n"
        "tap Canvas/Go\n"
        "text Canvas/Go\n"
        "visible Canvas/Go/Label\n"
        "frames 2\n"
        "screen\n"
        "tap Canvas/Missing\n"
        "tap Canvas/Go\n");
    std::ostringstream out;
    EXPECT_FALSE(PlayerScript::Run(script, out));
    EXPECT_EQ(out.str(),
              "ok\n"
              "Go on\n"
              "yes\n"
              "ok\n"
              "Canvas\n"
              "  Go [button]\n"
              "    Label [\"Go on\"]\n"
              "error: line 7: No object at 'Canvas/Missing'\n");
    EXPECT_EQ(clicks, 1);

    std::istringstream bad("frames many\n");
    std::ostringstream badOut;
    EXPECT_FALSE(PlayerScript::Run(bad, badOut));
    EXPECT_EQ(badOut.str().rfind("error: line 1:", 0), 0u);
}

}  // namespace
}  // namespace host
