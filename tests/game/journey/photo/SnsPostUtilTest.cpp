/*
 * Tests sharing a composed photo or the whole screen: the image is written as a PNG to one fixed
 * file under the persistent data folder, and that file is then passed to the share sheet with its
 * text. The sharing steps run as routines on a TravelPhoto, so the tests count frames to see when
 * the file and the sheet appear. Photo shares render the composer's material, which is why a photo
 * is fully composed first. The failure cases cover a refused sheet, an empty data path and a file
 * that cannot be written.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/journey/photo/SnsPostUtil.h"
#include "host/engine/Application.h"
#include "host/graphics/Graphics.h"
#include "tests/game/journey/photo/PhotoFixture.h"

namespace Wamelo::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Reads in binary mode so that the PNG bytes arrive unchanged. A file that cannot be opened gives
// an empty vector, which then fails at image loading.
std::vector<std::uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SnsPostUtilTest : public PhotoTest {
protected:
    static fs::path ShareFile() { return fs::path(host::Application::PersistentDataPath()) / "Photo" / "photo.png"; }

    // A composed photo and the routine's runner.
    host::Ref<TravelPhoto> Composed() {
        auto photo = NewTravelPhoto();
        photo->PhotoData().SetValue(Photo(12, 7, 50));
        Compose(photo);
        return photo;
    }
    static void Share(const host::Ref<TravelPhoto>& photo, const std::string& message) {
        // The photo is rendered at 512 by 512 and 384 rows of it are kept, starting at row (512 -
        // 384) / 2 = 64.
        photo->StartRoutine(SnsPostUtil::SnsShare(photo, message, 512, 512, 512, 384, photo->PhotoMaterial()));
    }
};

TEST_F(SnsPostUtilTest, ThePhotoShareWritesTheMiddleBandOfTheRenderAndOpensTheSheetTheNextFrame) {
    auto photo = Composed();
    ASSERT_FALSE(fs::exists(ShareFile().parent_path())) << "no folder before the first share";
    // Starting the share inside the frame's task step puts that frame's end within the same
    // Frame() call, so one frame writes the file and the next opens the sheet.
    DuringNextFrame([photo] { Share(photo, "#みなと code"); });
    Frame();
    EXPECT_TRUE(fs::exists(ShareFile())) << "written at the end of the frame the share started in";
    EXPECT_TRUE(host::ShareSheet::Requests().empty()) << "the sheet opens a frame later";
    Frame();
    ASSERT_EQ(host::ShareSheet::Requests().size(), 1u);
    const auto& request = host::ShareSheet::Requests()[0];
    EXPECT_EQ(request.text, "#みなと code");
    EXPECT_EQ(request.link, "");
    EXPECT_EQ(fs::path(request.filePath), ShareFile());
    EXPECT_THAT(host::Log::Capture(host::LogLevel::Info),
                ::testing::Contains("SNS Share MSG=#みなと code file:" + request.filePath));

    host::Texture2D shared(1, 1);
    ASSERT_TRUE(host::ImageConversion::LoadImage(shared, ReadAll(ShareFile())));
    ASSERT_EQ(shared.width(), 512);
    ASSERT_EQ(shared.height(), 384);
    // The expected picture is rendered here from the same material, and its rows 64 to 447 must
    // equal the shared file pixel for pixel.
    host::RenderTexture render(512, 512);
    host::Graphics::Blit(*photo->PhotoMaterial(), render);
    EXPECT_EQ(shared.GetPixels32(), render.colorBuffer().GetPixels32(0, 64, 512, 384))
        << "the 512 × 384 band from row 64 of the square render";
    // Row 150 of the file is row 150 + 64 = 214 of the square render.
    EXPECT_EQ(shared.GetPixel32(256, 150), kCharacters) << "the characters are in the band";
}

TEST_F(SnsPostUtilTest, EveryShareReplacesTheOneShareFile) {
    auto photo = Composed();
    fs::create_directories(ShareFile().parent_path());
    std::ofstream(ShareFile()) << "an earlier share, longer than nothing";
    // Asking for the path is more than a query: it also removes a share file already there, so it
    // must not be called on a file that is still needed.
    EXPECT_EQ(fs::path(SnsPostUtil::GetSavePath("Photo")), ShareFile());
    EXPECT_FALSE(fs::exists(ShareFile())) << "the path is made ready to be written";

    std::ofstream(ShareFile()) << "stale";
    Share(photo, "one");
    Frames(2);
    // The second photo must be composed before it is shared, or its pictures might not be in the
    // material yet.
    photo->PhotoData().SetValue(Photo(13, 8, 0));
    Compose(photo);
    Share(photo, "two");
    Frames(2);
    ASSERT_EQ(host::ShareSheet::Requests().size(), 2u);
    // Both requests name the same path, so the file holds only the latest picture and the first
    // one can no longer be read from it.
    EXPECT_EQ(host::ShareSheet::Requests()[0].filePath, host::ShareSheet::Requests()[1].filePath);
    host::Texture2D shared(1, 1);
    ASSERT_TRUE(host::ImageConversion::LoadImage(shared, ReadAll(ShareFile())));
    EXPECT_EQ(shared.GetPixel32(5, 5), kOther) << "the second photo's background";
    // Counts the entries of the folder: exactly one means that no numbered or temporary copies
    // stay behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(ShareFile().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(SnsPostUtilTest, ARefusedShareSheetIsLoggedAsAnErrorAndTheFileStays) {
    auto photo = Composed();
    // The refusal is set up before the share begins. The file is written before the sheet is asked
    // for, so it remains after the refusal.
    host::ShareSheet::FailNext("no app can share");
    Share(photo, "m");
    Frames(3);
    EXPECT_TRUE(host::ShareSheet::Requests().empty());
    EXPECT_THAT(EngineErrors(), ::testing::Contains(HasSubstr("no app can share")));
    EXPECT_TRUE(fs::exists(ShareFile()));
}

TEST_F(SnsPostUtilTest, WithoutAPersistentDirectoryNothingIsWrittenOrShared) {
    auto photo = Composed();
    // The path is emptied only after the photo has been composed. Both kinds of share must then
    // stop with an error.
    host::Application::SetPersistentDataPath("");
    EXPECT_EQ(SnsPostUtil::GetSavePath("Photo"), "");
    Share(photo, "m");
    photo->StartRoutine(SnsPostUtil::HomeSnsShare("home"));
    Frames(3);
    EXPECT_TRUE(host::ShareSheet::Requests().empty());
    EXPECT_THAT(EngineErrors(), ::testing::Contains(HasSubstr("no persistent data directory")));
    // This is where the file would land if the folder and file name were simply appended to the
    // empty path.
    EXPECT_FALSE(fs::exists("/Photo/photo.png"));
}

TEST_F(SnsPostUtilTest, TheScreenShareWritesACaptureOfTheWholeScreen) {
    auto photo = Composed();
    photo->StartRoutine(SnsPostUtil::HomeSnsShare("home text"));
    Frames(3);
    ASSERT_EQ(host::ShareSheet::Requests().size(), 1u);
    EXPECT_EQ(host::ShareSheet::Requests()[0].text, "home text");
    EXPECT_EQ(host::ShareSheet::Requests()[0].link, "");
    host::Texture2D shared(1, 1);
    ASSERT_TRUE(host::ImageConversion::LoadImage(shared, ReadAll(ShareFile())));
    // The screen share is not cropped, so the picture has the full screen size and not the 512 by
    // 384 of a photo share.
    EXPECT_EQ(shared.width(), host::Application::ScreenWidth());
    EXPECT_EQ(shared.height(), host::Application::ScreenHeight());
}

TEST_F(SnsPostUtilTest, AFileThatCannotBeWrittenEndsTheShareWithItsFailure) {
    auto photo = Composed();
    const std::string path = SnsPostUtil::GetSavePath("Photo");
    // The folder is made after the path was fetched, because fetching it clears an earlier share
    // file. The write step is then run directly on the blocked path.
    fs::create_directories(path);  // a folder where the file should go
    photo->StartRoutine(SnsPostUtil::ConvertToPngAndSave(path, 512, 512, 512, 384, photo->PhotoMaterial()));
    Frames(2);
    EXPECT_TRUE(fs::is_directory(path));
    bool logged = false;
    for (const auto& line : host::Log::Capture())
        logged = logged || (line.level != host::LogLevel::Info && line.message.find("cannot write") != std::string::npos);
    EXPECT_TRUE(logged) << "the failure is written to the engine log";
}

}  // namespace
}  // namespace Wamelo::testing
