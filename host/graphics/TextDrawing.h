// Text drawn into pictures: lines shaped with HarfBuzz, glyphs rasterised with FreeType
// (unhinted, so that a picture does not depend on the machine's hinting), laid out in a
// rectangle with alignment and wrapping and clipped to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/graphics/Math.h"
#include "host/graphics/Texture2D.h"

namespace host::TextDrawing {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Upper, Middle, Lower };

struct Style {
    // Font files in the order they are asked for a character; a character none of them has
    // is drawn with the first. The device's system fonts follow them (SystemFonts()).
    std::vector<std::string> fonts;
    // The em size in target pixels.
    float pixelSize = 14;
    Color color = Color::White();
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Upper;
    // Lines too long for the rectangle break between words (and between CJK characters);
    // otherwise a line goes on past the right edge and is clipped.
    bool wrap = true;
    // Where drawing is allowed besides the text's own rectangle (target pixels), when set.
    std::optional<Rect> clip;
};

// The fonts every label falls back on, as a device's system fonts: the Latin and Japanese
// font, then the one with traditional Chinese.
const std::vector<std::string>& SystemFonts();

// Draws UTF-8 text into `rect` (target pixels, lower-left origin), alpha-blended over the
// target; nothing is drawn outside the rectangle (nor outside the style's clip). Lines are separated by '\n'.
void Draw(Texture2D& target, const Rect& rect, std::string_view utf8, const Style& style);

// How the text lays out in a rectangle `width` pixels wide, as Draw lays it out: the lines,
// the height of their block and the widest line, in pixels, and whether a word too long for
// the width had to be split across lines.
struct Measure {
    int lines = 0;
    float height = 0;
    float widest = 0;
    bool splitsWord = false;
};
Measure MeasureText(std::string_view utf8, float width, const Style& style);

// The lines the text takes in a rectangle `width` pixels wide, as Draw lays them out.
std::vector<std::string> Lines(std::string_view utf8, float width, const Style& style);

}  // namespace host::TextDrawing
