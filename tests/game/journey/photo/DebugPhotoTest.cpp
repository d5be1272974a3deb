/*
 * Checks the developer tool that renders travel photos to files, and compiles to nothing unless
 * WAMELO_DEV_TOOLS is defined. A test types into the tool's four fields, presses its button and
 * runs frames until the button is shown again. The result is then read from the Photo folder under
 * the persistent data path, from the fields and from the captured log. The hidden button is the
 * sign of work in progress, so files may be looked at only after it is back.
 */
#ifdef WAMELO_DEV_TOOLS

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/journey/photo/dev/DebugPhoto.h"
#include "host/engine/Application.h"
#include "host/graphics/Graphics.h"
#include "tests/game/journey/photo/PhotoFixture.h"

namespace Wamelo::testing {
namespace {

namespace fs = std::filesystem;

class DebugPhotoTest : public PhotoTest {
protected:
    void SetUp() override {
        PhotoTest::SetUp();
        auto holder = host::CreateAt(canvas, "Tool", host::Rect(0, 0, 1080, 1400));
        // The holder is off while the tool is built and is switched on only afterwards, so the
        // tool does not become active half built.
        holder->SetActive(false);
        tool = BuildDebugPhoto(holder);
        holder->SetActive(true);
    }

    // Takes text and not numbers, so that a test can type input the tool has to refuse.
    void Fill(const std::string& destination, const std::string& character, const std::string& xpos,
              const std::string& season) {
        tool->_destinationID->SetText(destination);
        tool->_characterID->SetText(character);
        tool->_characterXpos->SetText(xpos);
        tool->_season->SetText(season);
    }
    bool ButtonShown() const { return tool->_viewButton->gameObject().ActiveSelf(); }
    // Frames until the start button is back (or gives up).
    void Finish() {
        // The limit of 400 frames makes a write that never ends fail the expectation below instead
        // of hanging the run. If the button is already shown, no frame runs at all.
        for (int i = 0; i < 400 && !ButtonShown(); ++i) Frame();
        EXPECT_TRUE(ButtonShown());
    }
    static fs::path File(const std::string& name) {
        return fs::path(host::Application::PersistentDataPath()) / "Photo" / name;
    }

    host::Ref<DebugPhoto> tool;
};

TEST_F(DebugPhotoTest, EachPressWritesTheBackgroundAndCharactersFileAndMovesToTheNextCharacters) {
    const struct {
        const char* season;
        const char* file;
        host::Color32 background;
    } cases[] = {{"0", "12_7.png", kPlain}, {"2", "1000012_7.png", kSeasonal}};
    // The season changes the file name as well as the background, so the second photo does not
    // overwrite the first.
    for (const auto& c : cases) {
        Fill("12", "7", "50", c.season);
        tool->_viewButton->onClick().Invoke();
        EXPECT_FALSE(ButtonShown()) << "no second press while the file is written";
        // The id moves on with the press, before the file is done. The file still has to bear the
        // 7 that was typed.
        EXPECT_EQ(tool->_characterID->text(), "8");
        Finish();
        ASSERT_TRUE(fs::exists(File(c.file))) << c.file;
        std::ifstream in(File(c.file), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        host::Texture2D written(1, 1);
        ASSERT_TRUE(host::ImageConversion::LoadImage(written, bytes));
        EXPECT_EQ(written.width(), 512);
        EXPECT_EQ(written.height(), 384);
        host::RenderTexture render(512, 512);
        // The photo's material is drawn once more to get the picture that the file is compared
        // with.
        host::Graphics::Blit(*tool->_travelPhoto->PhotoMaterial(), render);
        // The file is the middle band of the square render: (512 - 384) / 2 = 64 rows are left out
        // above and below.
        EXPECT_EQ(written.GetPixels32(), render.colorBuffer().GetPixels32(0, 64, 512, 384));
        // A pixel near the corner shows the background alone, while the one further in falls on
        // the characters.
        EXPECT_EQ(written.GetPixel32(5, 5), c.background);
        EXPECT_EQ(written.GetPixel32(256, 150), kCharacters);
    }
    EXPECT_THAT(host::Log::Capture(host::LogLevel::Info), ::testing::Contains(File("12_7.png").string()));
}

TEST_F(DebugPhotoTest, PastTheLastCharactersTheEndIsLoggedAndTheIdCountsOn) {
    Fill("12", "10085", "50", "0");
    // 10085 is the last characters' id. The press still writes their file, and the warning comes
    // as the field moves to 10086.
    tool->_viewButton->onClick().Invoke();
    EXPECT_EQ(tool->_characterID->text(), "10086");
    EXPECT_THAT(host::Log::Capture(host::LogLevel::Warning), ::testing::Contains("終了"));
    Finish();
    EXPECT_TRUE(fs::exists(File("12_10085.png")));
    host::Log::ClearCapture();
    // This press starts from 10086, beyond the end. It still counts up by one and has to give the
    // button back.
    tool->_viewButton->onClick().Invoke();
    EXPECT_EQ(tool->_characterID->text(), "10087");
    Finish();
}

TEST_F(DebugPhotoTest, FieldsThatAreNotAllWholeNumbersRenderNothing) {
    // Each case spoils one field only. 99999999999 is all digits but does not fit in an int, and
    // ../12 must be refused before it can become part of a file path.
    const struct {
        const char* destination;
        const char* character;
        const char* xpos;
        const char* season;
    } cases[] = {{"", "7", "50", "0"},         {"12", "7a", "50", "0"},  {"12", "7", " 50", "0"},
                 {"../12", "7", "50", "0"},    {"12", "7", "50", "1.5"}, {"12", "99999999999", "50", "0"},
                 {"+12", "7", "50", "0"},      {"12", "7", "50", "0x1"}};
    for (const auto& c : cases) {
        Fill(c.destination, c.character, c.xpos, c.season);
        // Cleared for each case, so that the one warning counted below belongs to this press.
        host::Log::ClearCapture();
        tool->_viewButton->onClick().Invoke();
        EXPECT_TRUE(ButtonShown());
        EXPECT_EQ(tool->_characterID->text(), c.character) << "left as typed";
        EXPECT_FALSE(tool->_travelPhoto->PhotoData().Value());
        EXPECT_EQ(host::Log::Capture(host::LogLevel::Warning).size(), 1u);
    }
    // Gives a write that was started after all the time to show itself before the folder is
    // checked.
    Frames(40);
    // An empty name leaves the path ending in a separator, so this is the Photo folder itself: the
    // refused presses have not even created it.
    EXPECT_FALSE(fs::exists(File("")));
    EXPECT_TRUE(!fs::exists(File("").parent_path()) || fs::is_empty(File("").parent_path()));
    // A minus sign is accepted although a plus is not, and the largest int still passes.
    EXPECT_EQ(DebugPhoto::ParseField("-3"), -3);
    EXPECT_EQ(DebugPhoto::ParseField("2147483647"), 2147483647);
}

TEST_F(DebugPhotoTest, AFileThatCannotBeWrittenGivesTheButtonBack) {
    Fill("12", "7", "50", "0");
    // The entry inside matters: a plain remove deletes an empty folder but fails on a full one, so
    // the path stays blocked.
    fs::create_directories(File("12_7.png") / "occupied");  // a folder with something in it stands there
    tool->_viewButton->onClick().Invoke();
    Finish();
    // The folder is left as it was, and the failure has to show up among the engine's errors as
    // well as bring the button back.
    EXPECT_TRUE(fs::is_directory(File("12_7.png")));
    EXPECT_FALSE(EngineErrors().empty());
}

}  // namespace
}  // namespace Wamelo::testing

#endif
