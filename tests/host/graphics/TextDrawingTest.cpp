#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/graphics/TextDrawing.h"
#include "host/graphics/Texture2D.h"

namespace host {
namespace {

using TextDrawing::HorizontalAlign;
using TextDrawing::Style;
using TextDrawing::VerticalAlign;

const std::string kLatinJapanese = TextDrawing::SystemFonts()[0];
const std::string kChinese = TextDrawing::SystemFonts()[1];

Style At(float size, std::vector<std::string> fonts = {kLatinJapanese}) {
    Style s;
    s.fonts = std::move(fonts);
    s.pixelSize = size;
    return s;
}

// The smallest rectangle holding every pixel that is not black, in pixels (x0, y0 inclusive,
// x1, y1 exclusive); all zero for a black picture.
struct Ink {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int count = 0;
};
Ink InkOf(const Texture2D& t) {
    Ink ink{t.width(), t.height(), 0, 0, 0};
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const Color32 c = t.GetPixel32(x, y);
            if (c.r == 0 && c.g == 0 && c.b == 0) continue;
            ++ink.count;
            ink.x0 = std::min(ink.x0, x);
            ink.y0 = std::min(ink.y0, y);
            ink.x1 = std::max(ink.x1, x + 1);
            ink.y1 = std::max(ink.y1, y + 1);
        }
    if (ink.count == 0) return {};
    return ink;
}

class TextDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& f : TextDrawing::SystemFonts())
            ASSERT_TRUE(std::filesystem::exists(f)) << f << " is missing: scripts/install-deps installs it";
    }
};

TEST_F(TextDrawingTest, LinesBreakBetweenWordsAndCjkCharactersWhereTheyMay) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Hello world", 1000, true, {"Hello world"}},
        {"Hello world", 40, true, {"Hello", "world"}},
        // Spaces at a break are swallowed, not carried to the next line.
        {"Hello    world", 40, true, {"Hello", "world"}},
        // A word longer than the line breaks where it must (Latin letters are half as wide).
        {"Hellohellohello", 40, true, {"Hellohel", "lohello"}},
        {"Hello world", 40, false, {"Hello world"}},
        {"one\ntwo\n\nthree", 1000, true, {"one", "two", "", "three"}},
        // Ten pixels a character: four to a line.
        {"受け取る受け取る", 45, true, {"受け取る", "受け取る"}},
        // A closing mark never starts a line, and an opening one never ends one.
        {"あいう。", 35, true, {"あい", "う。"}},
        {"あい「う", 35, true, {"あい", "「う"}},
        {"Get 受け取る", 45, true, {"Get 受け", "取る"}},
    };
    for (const Case& c : cases) {
        Style s = At(10);
        s.wrap = c.wrap;
        EXPECT_EQ(TextDrawing::Lines(c.text, c.width, s), c.lines) << c.text << " in " << c.width;
    }
}

TEST_F(TextDrawingTest, AlignmentPlacesTheInkInTheRectangle) {
    const Rect rect(20, 10, 160, 80);
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
    };
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Upper},  {HorizontalAlign::Center, VerticalAlign::Middle},
        {HorizontalAlign::Right, VerticalAlign::Lower}, {HorizontalAlign::Left, VerticalAlign::Lower},
        {HorizontalAlign::Right, VerticalAlign::Upper}, {HorizontalAlign::Center, VerticalAlign::Upper}};
    for (const Case& c : cases) {
        Texture2D t(200, 100, Color32{0, 0, 0, 255});
        Style s = At(20);
        s.horizontal = c.h;
        s.vertical = c.v;
        TextDrawing::Draw(t, rect, "OK 決定", s);
        const Ink ink = InkOf(t);
        ASSERT_GT(ink.count, 50);
        const float width = static_cast<float>(ink.x1 - ink.x0);
        const float height = static_cast<float>(ink.y1 - ink.y0);
        EXPECT_LT(width, 100);
        EXPECT_LT(height, 30);
        const int h = static_cast<int>(c.h), v = static_cast<int>(c.v);
        const float x = c.h == HorizontalAlign::Left    ? static_cast<float>(ink.x0) - rect.x
                        : c.h == HorizontalAlign::Right ? static_cast<float>(ink.x1) - rect.xMax()
                                                        : (ink.x0 + ink.x1) / 2.0f - rect.center().x;
        const float y = c.v == VerticalAlign::Upper   ? static_cast<float>(ink.y1) - rect.yMax()
                        : c.v == VerticalAlign::Lower ? static_cast<float>(ink.y0) - rect.y
                                                      : (ink.y0 + ink.y1) / 2.0f - rect.center().y;
        // The ink sits a little inside the edge it is aligned to (the glyphs' side bearings,
        // the line's ascent above the capitals).
        EXPECT_NEAR(x, 0, 3) << h << v;
        EXPECT_NEAR(y, 0, 6) << h << v;
    }
}

TEST_F(TextDrawingTest, NothingIsDrawnOutsideTheRectangle) {
    Texture2D t(200, 100, Color32{0, 0, 0, 255});
    const Rect rect(50, 40, 60, 12);  // shorter than a line and narrower than the text
    Style s = At(20);
    s.vertical = VerticalAlign::Middle;
    s.wrap = false;
    TextDrawing::Draw(t, rect, "Clipped at both edges 切り取り", s);
    const Ink ink = InkOf(t);
    ASSERT_GT(ink.count, 50);
    EXPECT_GE(ink.x0, 50);
    EXPECT_LE(ink.x1, 110);
    EXPECT_GE(ink.y0, 40);
    EXPECT_LE(ink.y1, 52);
    // The text reaches the right edge and goes past it: clipped there, not shrunk.
    EXPECT_EQ(ink.x1, 110);
}

TEST_F(TextDrawingTest, WrappedLinesStackDownwardsInsideTheRectangle) {
    Texture2D t(200, 200, Color32{0, 0, 0, 255});
    Style s = At(16);
    TextDrawing::Draw(t, Rect(10, 10, 80, 180), "one two three four five six", s);
    const Ink ink = InkOf(t);
    EXPECT_LE(ink.x1, 90);
    // Several lines of 16 pixels: far taller than one.
    EXPECT_GT(ink.y1 - ink.y0, 40);
}

TEST_F(TextDrawingTest, TheColourAndItsAlphaTintTheGlyphs) {
    Texture2D opaque(120, 60, Color32{0, 0, 0, 255});
    Style s = At(40);
    s.color = Color(1, 0, 0, 1);
    TextDrawing::Draw(opaque, Rect(0, 0, 120, 60), "■", s);
    Texture2D half(120, 60, Color32{0, 0, 0, 255});
    s.color = Color(1, 0, 0, 0.5f);
    TextDrawing::Draw(half, Rect(0, 0, 120, 60), "■", s);
    int solid = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) {
            const Color32 c = opaque.GetPixel32(x, y);
            EXPECT_EQ(c.g, 0);
            EXPECT_EQ(c.b, 0);
            if (c.r != 255) continue;
            ++solid;
            EXPECT_NEAR(half.GetPixel32(x, y).r, 128, 1);
        }
    EXPECT_GT(solid, 200);
}

TEST_F(TextDrawingTest, ACharacterTheFontLacksIsDrawnWithASystemFont) {
    // Bopomofo is in the Chinese font only: drawn with the Japanese font first, its glyphs are
    // the Chinese font's (on the Japanese font's baseline).
    const Rect rect(0, 0, 80, 60);
    Texture2D fallback(80, 60, Color32{0, 0, 0, 255});
    TextDrawing::Draw(fallback, rect, "ㄅㄆ", At(30, {kLatinJapanese}));
    Texture2D direct(80, 60, Color32{0, 0, 0, 255});
    TextDrawing::Draw(direct, rect, "ㄅㄆ", At(30, {kChinese}));
    const Ink a = InkOf(fallback), b = InkOf(direct);
    ASSERT_GT(b.count, 50);
    EXPECT_EQ(a.count, b.count);
    ASSERT_EQ(a.x1 - a.x0, b.x1 - b.x0);
    ASSERT_EQ(a.y1 - a.y0, b.y1 - b.y0);
    EXPECT_EQ(fallback.GetPixels32(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0),
              direct.GetPixels32(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0));
}

TEST_F(TextDrawingTest, NothingToDrawLeavesTheTargetAlone) {
    const Texture2D before(40, 40, Color32{10, 20, 30, 255});
    const char* broken = "\xff\xfe";  // not UTF-8: drawn as replacement marks, never read past
    struct Case {
        std::string text;
        Rect rect;
        float size;
    };
    const Case cases[] = {{"", Rect(0, 0, 40, 40), 20},
                          {"text", Rect(0, 0, 0, 40), 20},
                          {"text", Rect(50, 50, 40, 40), 20},
                          {"text", Rect(0, 0, 40, 40), 0}};
    for (const Case& c : cases) {
        Texture2D t = before;
        TextDrawing::Draw(t, c.rect, c.text, At(c.size));
        EXPECT_EQ(t.GetPixels32(), before.GetPixels32()) << c.text << " " << c.size;
    }
    EXPECT_EQ(TextDrawing::Lines(broken, 100, At(20)), std::vector<std::string>{"\xEF\xBF\xBD\xEF\xBF\xBD"});
}

TEST_F(TextDrawingTest, AMissingFontFallsBackToTheSystemFonts) {
    Texture2D missing(80, 40, Color32{0, 0, 0, 255});
    TextDrawing::Draw(missing, Rect(0, 0, 80, 40), "Abc", At(20, {"/nonexistent/font.ttf"}));
    Texture2D system(80, 40, Color32{0, 0, 0, 255});
    TextDrawing::Draw(system, Rect(0, 0, 80, 40), "Abc", At(20, {}));
    EXPECT_GT(InkOf(system).count, 20);
    EXPECT_EQ(missing.GetPixels32(), system.GetPixels32());
}

}  // namespace
}  // namespace host
