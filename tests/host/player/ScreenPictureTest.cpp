/*
 * Checks the player's snap command from script line to picture: the line goes through
 * PlayerScript, which writes a PNG, and the test loads that file back and looks at its pixels. The
 * fixture resets the engine and sets the screen to 200x100 before each test, so sizes and label
 * boxes can be stated as plain numbers. The canvas is built and one frame is run before the snap.
 * A second test covers two ways to fail, which give different outcomes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/engine/Application.h"
#include "host/engine/Engine.h"
#include "host/graphics/ImageConversion.h"
#include "host/player/PlayerScript.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using PlayerScript::Outcome;

class ScreenPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Screen::SetResolution(200, 100);
    }
    void TearDown() override { Engine::ResetForTests(); }

    static PlayerScript::Reply Run(const std::string& line) { return PlayerScript::RunLine(line); }
    static Texture2D Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Texture2D t(1, 1);
        EXPECT_TRUE(ImageConversion::LoadImage(t, bytes)) << file;
        return t;
    }
};

TEST_F(ScreenPictureTest, SnapWritesTheWholeScreenWithItsLabels) {
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto label = CreateAt(canvas, "Label", Rect(0, 50, 100, 50))->AddComponent<Text>();
    label->SetText("Snap 写真");
    label->SetFontSize(30);
    Engine::Instance().RunFrame();

    const fs::path file = fs::path(Application::PersistentDataPath()) / "screen 1.png";
    // The file name holds a space, so the path is quoted to stay one argument.
    const auto reply = Run("snap \"" + file.string() + "\"");
    ASSERT_EQ(reply.outcome, Outcome::Passed) << reply.text;
    EXPECT_EQ(reply.text, "wrote " + file.string() + " (200x100)");
    const Texture2D shot = Read(file);
    ASSERT_EQ(shot.width(), 200);
    ASSERT_EQ(shot.height(), 100);
    // The label's ink is in its upper-left box and nowhere else.
    int inside = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const Color32 c = shot.GetPixel32(x, y);
            // Black counts as background, so whatever is left is ink.
            if (c.r == 0 && c.g == 0 && c.b == 0) continue;
            // Rows count upwards from the bottom: pixel (10, 60) lies in the label's box, while
            // (10, 40) lies below it and counts as outside.
            ++(x < 100 && y >= 50 ? inside : outside);
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(ScreenPictureTest, SnapFailsOnAFileItCannotWriteAndWantsOne) {
    const auto missing = Run("snap /nonexistent-directory/screen.png");
    EXPECT_EQ(missing.outcome, Outcome::Failed);
    EXPECT_NE(missing.text.find("cannot write /nonexistent-directory/screen.png"), std::string::npos)
        << missing.text;
    // A bad path is a failed command, while a missing argument is an error in the script itself.
    EXPECT_EQ(Run("snap").outcome, Outcome::ScriptError);
}

}  // namespace
}  // namespace host
