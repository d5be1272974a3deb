/*
 * Lays out UTF-8 text and either paints it, measures it or returns its lines. All three entry
 * points run LayOut, which opens and sizes the fonts, decodes the text, splits it at newlines,
 * shapes each paragraph and breaks it into lines, so their results agree. Fonts and rendered
 * glyphs live in one process-wide State, and each entry point holds its mutex from layout to the
 * end. Draw then places cached glyph bitmaps on a target whose y axis points up.
 */
#include "host/graphics/TextDrawing.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>

#include "host/core/Utf8.h"
#include "host/engine/Log.h"

namespace host::TextDrawing {
namespace {

// The glyphs of a face at one size, unhinted: what is drawn must not depend on the
// machine's hinting settings.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
// A long run of captures keeps its glyphs; past this many they are dropped and loaded again.
constexpr std::size_t kMaxCachedGlyphs = 16384;

// Owns both handles. The HarfBuzz font holds its own reference to the FreeType face, so it is
// released first. `size` is the last size set, in 1/64 pixel; 0 means none yet.
struct Face {
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    FT_F26Dot6 size = 0;
    ~Face() {
        if (font) hb_font_destroy(font);
        if (face) FT_Done_Face(face);
    }
};

// A rendered glyph: `left` and `top` place it relative to the pen and the baseline, and `coverage`
// holds width × rows bytes, top row first, without padding.
struct Bitmap {
    int width = 0, rows = 0, left = 0, top = 0;
    std::vector<std::uint8_t> coverage;
};

struct State {
    // Guards the fonts as well as the maps: a face carries its current size and glyph slot, which
    // two threads must not change at once.
    std::mutex mutex;
    FT_Library library = nullptr;
    // Null for a file that could not be opened, so that it is tried once.
    std::map<std::string, std::unique_ptr<Face>> faces;
    // The size is part of the key because one Face serves every size in turn. Face addresses stay
    // valid as keys since faces are dropped only in Clear, together with the glyphs.
    std::map<std::tuple<const Face*, FT_F26Dot6, unsigned>, Bitmap> glyphs;
    std::set<std::string> warned;

    // Faces must go before the library: FT_Done_FreeType destroys the faces still open, and ~Face
    // would then release them a second time.
    void Clear() {
        glyphs.clear();
        faces.clear();
        if (library) FT_Done_FreeType(library);
        library = nullptr;
    }
    ~State() { Clear(); }
};

State& S() {
    static State state;
    return state;
}

Face* Open(State& s, const std::string& file) {
    if (auto it = s.faces.find(file); it != s.faces.end()) return it->second.get();
    // The entry is made before anything can fail, so either failure below leaves a null that later
    // calls find. The map owns the Face; callers get a plain pointer.
    auto& slot = s.faces[file];
    if (!s.library && FT_Init_FreeType(&s.library) != 0) {
        s.library = nullptr;
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(s.library, file.c_str(), 0, &face) != 0) {
        if (s.warned.insert(file).second)
            Log::Warning("Text drawing: the font " + file + " cannot be opened");
        return nullptr;
    }
    slot = std::make_unique<Face>();
    slot->face = face;
    slot->font = hb_ft_font_create_referenced(face);
    // The same flags as in GlyphBitmap, so that the advances used for layout belong to the
    // outlines that are drawn.
    hb_ft_font_set_load_flags(slot->font, kLoadFlags);
    return slot.get();
}

void SetSize(Face& f, FT_F26Dot6 size) {
    if (f.size == size) return;
    // At 72 dpi a point is a pixel, so the size is simply pixels × 64; a width of 0 means the same
    // as the height.
    FT_Set_Char_Size(f.face, 0, size, 72, 72);
    // HarfBuzz keeps its own scale and must be told, or it would go on shaping at the previous
    // size.
    hb_ft_font_changed(f.font);
    f.size = size;
}

// Turns each byte that does not begin a valid sequence into U+FFFD and resumes at the next byte,
// so bad input never stops the text. A text ending in the cut-off sequence E3 81 gives two of
// them.
std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // `n` is the number of continuation bytes, -1 for a byte that cannot start a sequence. E3
        // 81 82 has n = 2 and builds 3, then 0xC1, then 0x3042.
        int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = n == 0 ? b : n == 1 ? (b & 0x1F) : n == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = n >= 0 && i + static_cast<std::size_t>(n) < s.size();
        for (int k = 1; ok && k <= n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((t >> 6) != 2) ok = false;
            c = (c << 6) | (t & 0x3F);
        }
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(n) + 1;
    }
    return out;
}

std::string Encode(const char32_t* cps, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) AppendUtf8(out, cps[i]);
    return out;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

// Characters written without spaces between words: a line may break on either side of one.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing marks, small kana and the prolonged sound mark never start a line.
bool NoBreakBefore(char32_t c) {
    static const std::u32string marks =
        U"、。，．・：；？！ー」』）】〕〉》’”…‥ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ）］｝!),.:;?]}";
    return marks.find(c) != std::u32string::npos;
}

// Opening marks never end one.
bool NoBreakAfter(char32_t c) {
    static const std::u32string marks = U"「『（【〔〈《‘“（［｛([{";
    return marks.find(c) != std::u32string::npos;
}

// Judges the gap between characters i - 1 and i. The prohibitions come first and outrank the
// permissions, so a full stop after a CJK character stays with it. A space allows a break after
// itself: in "foo bar" only i = 4 qualifies.
bool CanBreakBefore(const std::vector<char32_t>& cps, std::size_t i) {
    if (i == 0 || i >= cps.size()) return false;
    const char32_t prev = cps[i - 1], cur = cps[i];
    if (NoBreakBefore(cur) || NoBreakAfter(prev)) return false;
    return IsSpace(prev) || IsCjk(cur) || IsCjk(prev);
}

struct Glyph {
    Face* face;
    unsigned id;
    // Index of the character it came from, counted in the whole paragraph; Draw uses it to tell
    // which line the glyph is on.
    std::uint32_t cluster;
    float advance, dx, dy;
};

// One paragraph shaped: its glyphs in order and each character's share of the width.
struct Shaped {
    std::vector<char32_t> cps;
    std::vector<Glyph> glyphs;
    std::vector<float> widths;
};

// Picks a font for each character, then shapes each stretch of equal font as one run. Advances are
// added to the character that a glyph's cluster names, so a ligature puts its whole width on its
// first character and 0 on the rest. An empty chain yields zero widths and no glyphs.
Shaped Shape(std::vector<char32_t> cps, const std::vector<Face*>& chain) {
    Shaped out;
    out.cps = std::move(cps);
    const std::size_t n = out.cps.size();
    out.widths.assign(n, 0);
    if (n == 0 || chain.empty()) return out;
    // Each character goes to the first font that has it; spaces and marks stay with their
    // neighbours so that a run is not split for them.
    std::vector<std::size_t> pick(n, 0);
    std::vector<bool> free(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = out.cps[i];
        if (IsSpace(c) || (c >= 0x300 && c <= 0x36F) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) {
            free[i] = true;
            continue;
        }
        // If no font has the character, `pick` stays 0 and the first font supplies its
        // missing-glyph shape.
        for (std::size_t f = 0; f < chain.size(); ++f)
            if (FT_Get_Char_Index(chain[f]->face, c) != 0) {
                pick[i] = f;
                break;
            }
    }
    for (std::size_t i = 0; i < n; ++i)
        if (free[i]) {
            std::size_t j = i;
            while (j < n && free[j]) ++j;
            // A stretch of free characters joins the font before it, or at the start of the
            // paragraph the one after it; with neither, the first font. For a CJK character from
            // font 1, a space and a Latin letter from font 0, the space gets 1 and the runs are
            // [0, 2) and [2, 3).
            const std::size_t f = i > 0 ? pick[i - 1] : j < n ? pick[j] : 0;
            for (std::size_t k = i; k < j; ++k) pick[k] = f;
            i = j - 1;
        }
    hb_buffer_t* buffer = hb_buffer_create();
    for (std::size_t start = 0; start < n;) {
        std::size_t end = start + 1;
        while (end < n && pick[end] == pick[start]) ++end;
        Face* face = chain[pick[start]];
        hb_buffer_clear_contents(buffer);
        // The whole paragraph is passed with the run as a range in it: HarfBuzz sees the
        // neighbouring characters as context, and clusters come back as paragraph indices that
        // need no offset.
        hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(out.cps.data()),
                            static_cast<int>(n), static_cast<unsigned>(start), static_cast<int>(end - start));
        // Clearing the buffer also forgot direction and script, and shaping needs them, so they
        // are worked out anew for each run.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(face->font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned g = 0; g < count; ++g) {
            // After shaping, `codepoint` holds a glyph index of this face, no longer a character.
            // Positions are in 1/64 pixel.
            const Glyph glyph{face,
                              info[g].codepoint,
                              info[g].cluster,
                              pos[g].x_advance / 64.0f,
                              pos[g].x_offset / 64.0f,
                              pos[g].y_offset / 64.0f};
            out.glyphs.push_back(glyph);
            if (glyph.cluster < n) out.widths[glyph.cluster] += glyph.advance;
        }
        start = end;
    }
    hb_buffer_destroy(buffer);
    return out;
}

struct Line {
    // Points into Layout::paragraphs, which must stay in place as long as the line is used.
    const Shaped* paragraph;
    std::size_t begin, end;   // characters
    float width;              // without the spaces it ends with
    bool splitsWord = false;  // ended inside a word that did not fit the width
};

float Width(const Shaped& p, std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(p.cps[end - 1])) --end;
    float w = 0;
    for (std::size_t i = begin; i < end; ++i) w += p.widths[i];
    return w;
}

// Fills each line greedily up to the last permitted break. With characters 10 wide and a limit of
// 35, "ab cd" overflows at 'c', where a break is allowed, and gives [0, 3) and [3, 5); the first
// has width 20, its space not counted. "abcdef" has no break to return to, so it is cut before 'd'
// and marked as split.
void Break(const Shaped& p, float maxWidth, bool wrap, std::vector<Line>& lines) {
    const std::size_t n = p.cps.size();
    std::size_t begin = 0;
    // An empty paragraph still makes a line, so blank lines keep their height.
    if (!wrap || n == 0) {
        lines.push_back({&p, 0, n, Width(p, 0, n)});
        return;
    }
    while (begin < n) {
        std::size_t lastBreak = begin;
        std::size_t end = n;
        float width = 0;
        bool splits = false;
        for (std::size_t i = begin; i < n; ++i) {
            // Noted before the width test, so that the character that overflows can itself begin
            // the next line.
            if (i > begin && CanBreakBefore(p.cps, i)) lastBreak = i;
            width += p.widths[i];
            // A space past the edge is swallowed by the break, never a reason for one.
            if (width > maxWidth + 0.01f && i > begin && !IsSpace(p.cps[i])) {
                splits = lastBreak == begin;
                end = splits ? i : lastBreak;
                break;
            }
        }
        lines.push_back({&p, begin, end, Width(p, begin, end), splits});
        // Spaces at the break are skipped, so the next line starts at its first visible character,
        // and spaces ending a paragraph add no line of their own.
        begin = end;
        while (begin < n && IsSpace(p.cps[begin])) ++begin;
    }
}

std::vector<Face*> Chain(State& s, const Style& style) {
    std::vector<Face*> chain;
    auto add = [&](const std::string& file) {
        Face* f = Open(s, file);
        // Skips files that did not open and fonts already listed, as when a style names a system
        // font itself.
        if (f && std::find(chain.begin(), chain.end(), f) == chain.end()) chain.push_back(f);
    };
    for (const auto& f : style.fonts) add(f);
    for (const auto& f : SystemFonts()) add(f);
    return chain;
}

// Lines refer to paragraphs by address, so `paragraphs` must not grow once lines exist, and a copy
// would still point at the original's paragraphs.
struct Layout {
    std::vector<Shaped> paragraphs;
    std::vector<Line> lines;
    float ascender = 0, descender = 0, lineHeight = 0;
};

// Leaves `out` without lines when no font opens or the size is not positive (NaN included);
// callers test for that. The caller must hold the state's mutex.
void LayOut(State& s, std::string_view utf8, float width, const Style& style, Layout& out) {
    const std::vector<Face*> chain = Chain(s, style);
    if (chain.empty() || !(style.pixelSize > 0)) return;
    const auto size = static_cast<FT_F26Dot6>(std::lround(style.pixelSize * 64));
    // Faces are shared between styles and may still be at another text's size, so each one is set
    // before shaping.
    for (Face* f : chain) SetSize(*f, size);
    // The first font alone fixes the line metrics, so spacing stays even where a line uses a
    // fallback font.
    const FT_Size_Metrics& m = chain.front()->face->size->metrics;
    out.ascender = static_cast<float>(m.ascender) / 64;
    out.descender = static_cast<float>(m.descender) / 64;
    out.lineHeight = static_cast<float>(m.height) / 64;
    const std::vector<char32_t> all = Decode(utf8);
    // Starts with one paragraph, so empty text lays out as one empty line and "a\n" as two.
    // Dropping '\r' makes CRLF count as a single break.
    std::vector<std::vector<char32_t>> split(1);
    for (char32_t c : all) {
        if (c == '\n')
            split.emplace_back();
        else if (c != '\r')
            split.back().push_back(c);
    }
    out.paragraphs.reserve(split.size());
    for (auto& p : split) out.paragraphs.push_back(Shape(std::move(p), chain));
    // Breaking waits until every paragraph is stored, because the lines keep their addresses.
    for (const auto& p : out.paragraphs) Break(p, width, style.wrap, out.lines);
}

// The face must still be at the size LayOut set. The reference holds only until the next call,
// which may empty a full cache.
const Bitmap& GlyphBitmap(State& s, Face& face, unsigned id) {
    const auto key = std::make_tuple(&face, face.size, id);
    if (auto it = s.glyphs.find(key); it != s.glyphs.end()) return it->second;
    if (s.glyphs.size() >= kMaxCachedGlyphs) s.glyphs.clear();
    // Entered before loading: a glyph that fails to load or render stays cached as an empty
    // bitmap, which draws nothing and is not tried again.
    Bitmap& b = s.glyphs[key];
    if (FT_Load_Glyph(face.face, id, kLoadFlags) != 0) return b;
    FT_GlyphSlot slot = face.face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return b;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return b;
    b.width = static_cast<int>(bm.width);
    b.rows = static_cast<int>(bm.rows);
    b.left = slot->bitmap_left;
    b.top = slot->bitmap_top;
    b.coverage.resize(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.rows));
    // Copied row by row because FreeType's rows may be padded: `pitch` is the step between them,
    // not the width.
    for (int r = 0; r < b.rows; ++r)
        std::copy_n(bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch, b.width,
                    b.coverage.begin() + static_cast<std::ptrdiff_t>(r) * b.width);
    return b;
}

void BlendPixel(Color32& d, const Color& c, float coverage) {
    const float sa = c.a * coverage;
    // Besides skipping invisible pixels, this keeps the division below away from a zero alpha.
    if (sa <= 0) return;
    const float da = d.a / 255.0f;
    const float a = sa + da * (1 - sa);
    auto ch = [&](float s, std::uint8_t dv) {
        // Each colour is weighted by its alpha and divided by the resulting one. White at half
        // coverage over opaque black gives 0.5, stored as 128.
        const float v = (s * sa + (dv / 255.0f) * da * (1 - sa)) / a;
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b),
         static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255))};
}

}  // namespace

const std::vector<std::string>& SystemFonts() {
    static const std::vector<std::string> fonts = {
        "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    };
    return fonts;
}

void Draw(Texture2D& target, const Rect& rect, std::string_view utf8, const Style& style) {
    if (utf8.empty() || style.color.a <= 0 || !(rect.width > 0) || !(rect.height > 0)) return;
    // Rounding every edge alike lets rectangles that share an edge meet without a gap or overlap;
    // the upper bounds are exclusive.
    const auto edge = [](float v) { return static_cast<int>(std::lround(v)); };
    int clipX0 = std::max(0, edge(rect.x));
    int clipY0 = std::max(0, edge(rect.y));
    int clipX1 = std::min(target.width(), edge(rect.xMax()));
    int clipY1 = std::min(target.height(), edge(rect.yMax()));
    if (style.clip) {
        clipX0 = std::max(clipX0, edge(style.clip->xMin()));
        clipY0 = std::max(clipY0, edge(style.clip->yMin()));
        clipX1 = std::min(clipX1, edge(style.clip->xMax()));
        clipY1 = std::min(clipY1, edge(style.clip->yMax()));
    }
    // Text entirely outside is dropped before the lock is taken or a font opened.
    if (clipX0 >= clipX1 || clipY0 >= clipY1) return;

    State& s = S();
    std::lock_guard lock(s.mutex);
    Layout layout;
    LayOut(s, utf8, rect.width, style, layout);
    if (layout.lines.empty()) return;
    // FreeType's descender is normally negative, so subtracting it adds height. Two lines with
    // ascender 12, descender -4 and line height 18 take 18 + 12 + 4 = 34.
    const float block =
        static_cast<float>(layout.lines.size() - 1) * layout.lineHeight + layout.ascender - layout.descender;
    float top = rect.yMax();
    // A block taller than the rectangle sticks out equally at top and bottom, and the clip cuts
    // both.
    if (style.vertical == VerticalAlign::Middle) top = rect.center().y + block / 2;
    if (style.vertical == VerticalAlign::Lower) top = rect.y + block;
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
        const Line& line = layout.lines[l];
        // Baselines step downwards as y falls: with the top at 100 and the metrics above, they lie
        // at 88 and 70.
        const float baseline = top - layout.ascender - static_cast<float>(l) * layout.lineHeight;
        float x = rect.x;
        if (style.horizontal == HorizontalAlign::Center) x = rect.center().x - line.width / 2;
        if (style.horizontal == HorizontalAlign::Right) x = rect.xMax() - line.width;
        // Rounded once per line, so its glyphs share one baseline.
        const int baseY = static_cast<int>(std::lround(baseline));
        for (const Glyph& g : line.paragraph->glyphs) {
            // The list covers the whole paragraph; glyphs of other lines are passed over without
            // moving the pen.
            if (g.cluster < line.begin || g.cluster >= line.end) continue;
            const Bitmap& b = GlyphBitmap(s, *g.face, g.id);
            const int gx = static_cast<int>(std::lround(x + g.dx)) + b.left;
            const int gy = baseY + static_cast<int>(std::lround(g.dy)) + b.top;  // the bitmap's top edge
            // The pen keeps its fraction and only drawn positions are rounded, so rounding errors
            // do not add up along the line.
            x += g.advance;
            for (int r = 0; r < b.rows; ++r) {
                // Bitmap rows run downwards and target rows upwards. With the baseline at 70 and
                // `top` 10, the first row lands on 79.
                const int py = gy - 1 - r;
                // Tested before target.Row, so a row outside the texture is never asked for.
                if (py < clipY0 || py >= clipY1) continue;
                Color32* row = target.Row(py);
                const std::uint8_t* src = b.coverage.data() + static_cast<std::ptrdiff_t>(r) * b.width;
                for (int c = 0; c < b.width; ++c) {
                    const int px = gx + c;
                    if (px < clipX0 || px >= clipX1 || src[c] == 0) continue;
                    BlendPixel(row[px], style.color, src[c] / 255.0f);
                }
            }
        }
    }
}

// Without a usable font everything stays 0. Widths are sums of advances, so ink that overhangs its
// advance is not counted.
Measure MeasureText(std::string_view utf8, float width, const Style& style) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    Layout layout;
    LayOut(s, utf8, width, style, layout);
    Measure out;
    out.lines = static_cast<int>(layout.lines.size());
    if (layout.lines.empty()) return out;
    out.height =
        static_cast<float>(layout.lines.size() - 1) * layout.lineHeight + layout.ascender - layout.descender;
    for (const Line& line : layout.lines) {
        out.widest = std::max(out.widest, line.width);
        out.splitsWord = out.splitsWord || line.splitsWord;
    }
    return out;
}

std::vector<std::string> Lines(std::string_view utf8, float width, const Style& style) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    Layout layout;
    LayOut(s, utf8, width, style, layout);
    std::vector<std::string> out;
    for (const Line& line : layout.lines) {
        // Line::end may lie after the spaces at a break; they are trimmed here, as Width leaves
        // them out.
        std::size_t end = line.end;
        while (end > line.begin && IsSpace(line.paragraph->cps[end - 1])) --end;
        // Encoded again from the decoded characters, so malformed input bytes come back as U+FFFD.
        out.push_back(Encode(line.paragraph->cps.data() + line.begin, end - line.begin));
    }
    return out;
}

}  // namespace host::TextDrawing
