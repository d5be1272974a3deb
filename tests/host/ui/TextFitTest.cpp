// A label with best fit: a word too long for its box at the font size is drawn smaller, never
// split across lines; a text that fits keeps its size; the least size is a floor.
#include "UiFixture.h"
#include "host/graphics/TextDrawing.h"

namespace host::testing {
namespace {

class TextFitTest : public UiTest {
protected:
    Ref<Text> LabelIn(Rect box, const std::string& text, bool bestFit, int minSize = 10) {
        auto label = MakeAt(MakeCanvas(), "Label", box)->AddComponent<Text>();
        label->SetText(text);
        label->SetFontSize(36);
        label->SetResizeTextForBestFit(bestFit);
        label->SetResizeTextMinSize(minSize);
        return label;
    }
    static TextDrawing::Measure Laid(const Text& label) {
        return TextDrawing::MeasureText(label.text(), label.rectTransform()->ScreenRect().width,
                                        label.DrawingStyle());
    }
};

TEST_F(TextFitTest, AWordTooLongForTheBoxShrinksInsteadOfSplitting) {
    const Rect box(0, 0, 140, 100);
    auto plain = LabelIn(box, "Missions", false);
    ASSERT_TRUE(Laid(*plain).splitsWord) << "at 36 the word is wider than the box";

    auto fitted = LabelIn(box, "Missions", true);
    const TextDrawing::Style style = fitted->DrawingStyle();
    EXPECT_LT(style.pixelSize, 36);
    EXPECT_GE(style.pixelSize, 10);
    const TextDrawing::Measure m = Laid(*fitted);
    EXPECT_FALSE(m.splitsWord);
    EXPECT_EQ(m.lines, 1);
    EXPECT_LE(m.widest, 140.01f);
    // The largest size that fits: one size up no longer does.
    TextDrawing::Style larger = style;
    larger.pixelSize += 1;
    EXPECT_TRUE(TextDrawing::MeasureText("Missions", 140, larger).splitsWord) << style.pixelSize;
}

TEST_F(TextFitTest, SizesAreKeptWhenTheTextFitsAndFloorAtTheLeastSize) {
    struct Case {
        const char* text;
        Rect box;
        int minSize;
        float expected;
    } cases[] = {
        {"Shop", Rect(0, 0, 300, 100), 10, 36},                  // fits as it is
        {"二つの行に折り返す文", Rect(0, 0, 200, 140), 10, 36},  // CJK wraps between characters
        {"Incomprehensibilities", Rect(0, 0, 40, 100), 20, 20},  // never fits: the floor
    };
    for (const Case& c : cases) {
        auto label = LabelIn(c.box, c.text, true, c.minSize);
        EXPECT_FLOAT_EQ(label->DrawingStyle().pixelSize, c.expected) << c.text;
    }
    // Lines that would run below the box count as not fitting too.
    auto tall = LabelIn(Rect(0, 0, 300, 60), "one two three four five six seven", true);
    const TextDrawing::Measure m = Laid(*tall);
    EXPECT_LE(m.height, 60.01f);
    EXPECT_LT(tall->DrawingStyle().pixelSize, 36);
}

}  // namespace
}  // namespace host::testing
