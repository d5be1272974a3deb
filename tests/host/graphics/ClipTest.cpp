// Drawing cut to a clip rectangle: pictures and text drawn with one stay inside it, and a
// capture cuts what lies under a mask (a scroll view's viewport) to the mask's rectangle, so
// that entries scrolled out of a list do not show over the widgets beside it.
#include <gtest/gtest.h>

#include "host/graphics/Graphics.h"
#include "host/graphics/Material.h"
#include "host/graphics/Sprite.h"
#include "host/graphics/TextDrawing.h"
#include "host/graphics/Texture2D.h"
#include "host/ui/RectMask2D.h"
#include "host/ui/ScreenCapture.h"
#include "host/ui/ScrollRect.h"
#include "tests/host/ui/UiFixture.h"

namespace host {
namespace {

constexpr Color32 kBlack{0, 0, 0, 255};

// Pixels of the picture that are not black, inside and outside a pixel block.
struct Drawn {
    int inside = 0, outside = 0;
};
Drawn Count(const Texture2D& t, int x0, int y0, int x1, int y1) {
    Drawn d;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            if (t.GetPixel32(x, y) == kBlack) continue;
            (x >= x0 && x < x1 && y >= y0 && y < y1 ? d.inside : d.outside)++;
        }
    return d;
}

TEST(Clip, EveryWayOfDrawingAPictureStaysInsideTheClip) {
    auto white = std::make_shared<Texture2D>(4, 4, Color32{255, 255, 255, 255});
    auto sprite = Sprite::FromTexture(white);
    Material material(Shader::Find("UI/Default"));
    material.SetMainTexture(white);
    struct Case {
        const char* name;
        const Sprite* sprite;
        Color tint;
        const Material* material;
    };
    const Case cases[] = {
        {"a plain colour", nullptr, Color(0.5f, 0.5f, 1, 1), nullptr},
        {"a picture copied as it is", sprite.get(), Color::White(), nullptr},
        {"a tinted picture", sprite.get(), Color(1, 0.5f, 0.5f, 0.8f), nullptr},
        {"a tint past one, drawn pixel by pixel", sprite.get(), Color(2, 1, 1, 1), nullptr},
        {"a material", nullptr, Color::White(), &material},
    };
    const Rect clip(3.2f, 2.6f, 4, 5);  // pixel centres 3..6 across, 3..7 up
    for (const Case& c : cases) {
        Texture2D target(12, 12, kBlack);
        Graphics::DrawSprite(target, Rect(0, 0, 12, 12), c.sprite, c.tint, c.material, 1.0f, false, &clip);
        const Drawn d = Count(target, 3, 3, 7, 8);
        EXPECT_EQ(d.inside, 4 * 5) << c.name << ": the clip is covered whole";
        EXPECT_EQ(d.outside, 0) << c.name;
    }
    // The clip does not move the picture: its part inside the clip is the part drawn without.
    auto quad = std::make_shared<Texture2D>(2, 1);
    quad->SetFilterMode(FilterMode::Point);
    quad->SetPixel(0, 0, Color32{255, 0, 0, 255});
    quad->SetPixel(1, 0, Color32{0, 0, 255, 255});
    auto halves = Sprite::FromTexture(quad);
    Texture2D clipped(8, 2, kBlack), whole(8, 2, kBlack);
    const Rect right(4, 0, 4, 2);
    Graphics::DrawSprite(clipped, Rect(0, 0, 8, 2), halves.get(), Color::White(), nullptr, 1.0f, false,
                         &right);
    Graphics::DrawSprite(whole, Rect(0, 0, 8, 2), halves.get(), Color::White());
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(clipped.GetPixel32(x, 1), x < 4 ? kBlack : whole.GetPixel32(x, 1)) << "column " << x;
    // A clip outside the target or the rectangle draws nothing.
    Texture2D none(8, 8, kBlack);
    const Rect away(20, 20, 5, 5);
    Graphics::DrawSprite(none, Rect(0, 0, 8, 8), nullptr, Color::White(), nullptr, 1.0f, false, &away);
    EXPECT_EQ(Count(none, 0, 0, 8, 8).inside, 0);
}

TEST(Clip, TextIsCutToTheClipAsWellAsToItsRectangle) {
    TextDrawing::Style style;
    style.fonts = {TextDrawing::SystemFonts()[0]};
    style.pixelSize = 24;
    style.vertical = TextDrawing::VerticalAlign::Middle;
    const Rect box(0, 0, 200, 40);
    Texture2D whole(200, 40, kBlack);
    TextDrawing::Draw(whole, box, "Missions 決定", style);
    const Drawn all = Count(whole, 0, 0, 200, 40);
    ASSERT_GT(all.inside, 50) << "the text draws at all";

    style.clip = Rect(0, 0, 40, 40);
    Texture2D cut(200, 40, kBlack);
    TextDrawing::Draw(cut, box, "Missions 決定", style);
    const Drawn left = Count(cut, 0, 0, 40, 40);
    EXPECT_EQ(left.outside, 0);
    EXPECT_GT(left.inside, 0);
    EXPECT_LT(left.inside, all.inside);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(cut.GetPixel32(x, y), whole.GetPixel32(x, y)) << x << ", " << y;
}

class MaskCapture : public testing::UiTest {};

// A list of three rows in a view two rows high, between a header and a footer; scrolled to
// its end, the first row lies under the header.
TEST_F(MaskCapture, AScrollViewsEntriesAreDrawnOnlyInsideItsViewport) {
    Screen::SetResolution(100, 300);
    auto canvas = MakeCanvas();
    MakeImage(canvas, "Header", Rect(0, 200, 100, 100))->SetColor(Color(0, 0, 1, 1));
    auto view = MakeAt(canvas, "View", Rect(0, 100, 100, 100));
    view->AddComponent<RectMask2D>();
    auto content = MakeAt(view, "Content", Rect(0, -50, 100, 150));
    Ref<GameObject> label;
    for (int i = 0; i < 3; ++i) {
        auto row = MakeImage(content, "Row" + std::to_string(i), Rect(0, 100.0f - 50.0f * i, 100, 50));
        row->SetColor(Color(1, 0, 0, 1));
        auto text = MakeAt(row->GameObjectRef(), "Label", Rect(10, 10, 80, 30))->AddComponent<Text>();
        text->SetText("Row");
        if (i == 0) label = text->GameObjectRef();
    }
    auto scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content->GetComponent<RectTransform>());
    scroll->SetHorizontal(false);
    Frames(1);
    scroll->SetVerticalNormalizedPosition(0);
    Frames(1);
    ASSERT_GT(content->GetComponent<RectTransform>()->ScreenRect().yMax(), 200)
        << "a row lies under the header";

    TexturePtr shot = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(shot->GetPixel32(50, 220), (Color32{0, 0, 255, 255})) << "the header is not drawn over";
    EXPECT_EQ(shot->GetPixel32(50, 150), (Color32{255, 0, 0, 255})) << "the rows inside the view are drawn";
    EXPECT_EQ(shot->GetPixel32(50, 50), kBlack) << "nothing below the view";

    // A mask on the first row's label as well: the label is cut by both, here to nothing,
    // since the label lies wholly above the view.
    label->AddComponent<RectMask2D>();
    const Rect screen(0, 0, 100, 300);
    const Rect cut = RectMask2D::ClipFor(*label, screen);
    EXPECT_TRUE(cut.width <= 0 || cut.height <= 0) << cut.y << " + " << cut.height;
    const Rect own = RectMask2D::ClipFor(*view, screen);
    EXPECT_EQ(own, Rect(0, 100, 100, 100)) << "a mask cuts what is on its own object";

    // A scroll view whose content lies beside its viewport, not in it: the viewport's mask
    // cuts the content all the same.
    auto side = MakeAt(canvas, "SideView", Rect(0, 0, 100, 50));
    side->AddComponent<RectMask2D>();
    auto beside = MakeAt(canvas, "Beside", Rect(0, -100, 100, 200));
    auto besideScroll = beside->AddComponent<ScrollRect>();
    besideScroll->SetContent(beside->GetComponent<RectTransform>());
    besideScroll->SetViewport(side->GetComponent<RectTransform>());
    auto entry = MakeAt(beside, "Entry", Rect(0, 0, 100, 200));
    EXPECT_EQ(RectMask2D::ClipFor(*entry, screen), Rect(0, 0, 100, 50));

    // A mask switched off clips nothing.
    view->GetComponent<RectMask2D>()->SetEnabled(false);
    label->GetComponent<RectMask2D>()->SetEnabled(false);
    shot = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(shot->GetPixel32(50, 220), (Color32{255, 0, 0, 255})) << "unmasked, the first row shows";
}

}  // namespace
}  // namespace host
