// A small fixed screen with labels and a button in Latin and CJK script, captured and set
// against the picture kept beside this file. The font files are the ones the built-in font
// assets name, drawn unhinted; a few pixels may differ (another FreeType's antialiasing),
// a label moved, missing or drawn in another font may not.
//
// To draw the kept picture again after a deliberate change, run the test with
// WAMELO_WRITE_PICTURES=1 and look at the file before committing it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "UiFixture.h"
#include "host/assets/Resources.h"
#include "host/graphics/ImageConversion.h"
#include "host/ui/ScreenCapture.h"
#include "host/ui/Selectable.h"

namespace host::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kKept = fs::path(WAMELO_SOURCE_DIR) / "tests" / "host" / "ui" / "pictures" / "labels.png";
// The share of pixels that may differ by more than a little.
constexpr double kDifferingShare = 0.01;
constexpr int kChannelSlack = 48;

class TextPictureTest : public UiTest {
protected:
    static Ref<Text> Label(const Ref<GameObject>& parent, const std::string& name, Rect r,
                           const std::string& text, const FontPtr& font, int size, Text::Alignment alignment,
                           Color color) {
        auto label = MakeAt(parent, name, r)->AddComponent<Text>();
        label->SetFontAsset(font);
        label->SetText(text);
        label->SetFontSize(size);
        label->SetAlignment(alignment);
        label->SetColor(color);
        return label;
    }

    static TexturePtr DrawScreen() {
        Screen::SetResolution(320, 160);
        const FontPtr japanese = Resources::LoadFont("Fonts/NormalFOT-RodinWanpakuPro-EB");
        const FontPtr chinese = Resources::LoadFont("Fonts/NormalDFPT_R5");
        EXPECT_TRUE(japanese && japanese->IsInstalled()) << "scripts/install-deps installs the font files";
        EXPECT_TRUE(chinese && chinese->IsInstalled()) << "scripts/install-deps installs the font files";
        auto canvas = MakeCanvas();
        auto panel = MakeAt(canvas, "Panel", Rect(0, 0, 320, 160))->AddComponent<Image>();
        panel->SetColor(Color(0.95f, 0.92f, 0.85f, 1));
        Label(canvas, "Title", Rect(10, 120, 300, 30), "Daily bonus 受け取る", japanese, 20,
              Text::Alignment::MiddleLeft, Color(0.2f, 0.15f, 0.1f, 1));
        Label(canvas, "Body", Rect(10, 60, 180, 56), "Watch a video to double the reward. 領取獎勵", chinese,
              14, Text::Alignment::UpperLeft, Color(0.1f, 0.1f, 0.3f, 1));
        auto button = MakeAt(canvas, "Button", Rect(200, 20, 110, 40));
        button->AddComponent<Image>()->SetColor(Color(0.3f, 0.6f, 0.3f, 1));
        button->AddComponent<Button>();
        Label(button, "Text", Rect(0, 0, 110, 40), "OK 決定", japanese, 18, Text::Alignment::MiddleCenter,
              Color::White());
        // Three lines in a box of two: the third is cut at the box's lower edge.
        Label(canvas, "Clipped", Rect(10, 6, 170, 44), "折り返して下の端で切り取られる長いラベル", japanese,
              18, Text::Alignment::UpperLeft, Color(0.6f, 0.1f, 0.1f, 1));
        Frames(1);
        return ScreenCapture::CaptureScreenshotAsTexture();
    }
};

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The share of pixels of two pictures of one size that differ by more than the slack.
double DifferingShare(const Texture2D& a, const Texture2D& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
            if (std::abs(p.r - q.r) > kChannelSlack || std::abs(p.g - q.g) > kChannelSlack ||
                std::abs(p.b - q.b) > kChannelSlack)
                ++differing;
        }
    return static_cast<double>(differing) / (a.width() * a.height());
}

TEST_F(TextPictureTest, LabelsAndAButtonDrawAsTheKeptPicture) {
    const TexturePtr shot = DrawScreen();
    ASSERT_EQ(shot->width(), 320);
    ASSERT_EQ(shot->height(), 160);
    const auto png = ImageConversion::EncodeToPNG(*shot);
    if (const char* write = std::getenv("WAMELO_WRITE_PICTURES"); write && std::string(write) == "1") {
        fs::create_directories(kKept.parent_path());
        std::ofstream(kKept, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        GTEST_SKIP() << "wrote " << kKept;
    }
    Texture2D kept(1, 1);
    ASSERT_TRUE(ImageConversion::LoadImage(kept, ReadBytes(kKept))) << kKept << " cannot be read";
    ASSERT_EQ(kept.width(), shot->width());
    ASSERT_EQ(kept.height(), shot->height());
    if (DifferingShare(kept, *shot) > kDifferingShare) {
        const fs::path drawn = fs::temp_directory_path() / "labels.drawn.png";
        std::ofstream(drawn, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        ADD_FAILURE() << DifferingShare(kept, *shot) << " of the pixels differ from " << kKept
                      << "; the drawn picture is " << drawn;
    }
    // The same screen without its labels is far from the kept picture: the slack lets no
    // label go missing unseen.
    for (auto* g : Canvas::DrawOrder())
        if (auto* text = dynamic_cast<Text*>(g)) text->SetText("");
    EXPECT_GT(DifferingShare(kept, *ScreenCapture::CaptureScreenshotAsTexture()), 5 * kDifferingShare);
}

}  // namespace
}  // namespace host::testing
