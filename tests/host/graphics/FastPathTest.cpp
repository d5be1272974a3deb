// The compositor's row-at-a-time, fixed-point paths against the pictures' per-pixel
// definitions (Material::Shade, Sprite::Sample, Texture2D::Sample and a float "over" blend,
// rounded once). Where the two round differently they may differ by one step per channel;
// 1:1 copies over opaque pixels must agree exactly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "host/graphics/Graphics.h"
#include "host/graphics/Material.h"
#include "host/graphics/Sprite.h"
#include "host/graphics/Texture2D.h"

namespace host {
namespace {

// Varying runs from 0 at the left edge to 255 at the right; WithHoles makes about one pixel in
// four fully clear and scatters the rest over 0 to 255.
enum class AlphaKind { Opaque, Varying, WithHoles };

// Gradients with noise on top (a photo more than a test card); alpha as asked.
TexturePtr Photo(int w, int h, unsigned seed, AlphaKind alpha = AlphaKind::Opaque,
                 FilterMode filter = FilterMode::Bilinear) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->SetFilterMode(filter);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps, so the sequence is well defined and a seed gives the same
            // picture on each run. The noise comes from bits 16 and up, because the low bits of
            // such a generator repeat after short periods.
            seed = seed * 1103515245u + 12345u;
            const int n = static_cast<int>((seed >> 16) % 61) - 30;
            // The noise of -30 to 30 can push a value out of range, so it is clamped before the
            // cast: 250 + 30 gives 255, where a bare cast of 280 would wrap to 24.
            auto ch = [&](int v) { return static_cast<std::uint8_t>(std::clamp(v + n, 0, 255)); };
            std::uint8_t a = 255;
            // At width 40, column 0 gets 0, column 20 gets 130 and column 39 gets 255. The max
            // keeps a picture one pixel wide from dividing by zero.
            if (alpha == AlphaKind::Varying) a = static_cast<std::uint8_t>((x * 255) / std::max(1, w - 1));
            if (alpha == AlphaKind::WithHoles) a = (seed >> 8) % 4 == 0 ? 0 : static_cast<std::uint8_t>(seed >> 24);
            t->SetPixel(x, y, Color32{ch(x * 255 / std::max(1, w)), ch(y * 255 / std::max(1, h)), ch((x + y) % 256), a});
        }
    return t;
}

// Colours are not premultiplied, so the sum is divided by the resulting alpha. Source red 1 at
// alpha 0.5 over red 0 at alpha 0.5 gives alpha 0.75 and red 0.5 / 0.75 = 0.67. With both clear
// the alpha is 0 and the division must be skipped.
Color BlendOver(const Color& src, const Color& dst) {
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return Color::Clear();
    auto ch = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), a};
}

// The draw as each pixel defines it.
void ReferenceDraw(Texture2D& target, const Rect& rect, const Sprite* sprite, const Color& tint,
                   const Material* material, float fill, bool fillVertical) {
    // A material without a picture of its own takes the sprite's whole texture. It is set on a
    // copy, since the material belongs to the caller, and the copy must live as long as the loop
    // because material then points into it.
    std::optional<Material> withPicture;
    if (material && !material->mainTexture() && sprite) {
        withPicture.emplace(*material);
        withPicture->SetMainTexture(sprite->texture());
        material = &*withPicture;
    }
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            // A pixel belongs to the rectangle when its centre does. For x = 4.3 and width 40,
            // column 3 (centre 3.5) is out and columns 4 to 43 are in; column 4 samples at u = 0.2
            // / 40 = 0.005.
            const Vector2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (!rect.Contains(centre)) continue;
            const Vector2 uv{(centre.x - rect.x) / rect.width, (centre.y - rect.y) / rect.height};
            // Fill cuts by position in the rectangle, not in the target. With fill 0.37, x = 5 and
            // width 40, column 19 is at 14.5 / 40 = 0.3625 and is drawn, while column 20 at 0.3875
            // is not.
            if ((fillVertical ? uv.y : uv.x) >= fill) continue;
            const Color src = (material ? material->Shade(uv) : sprite ? sprite->Sample(uv) : Color::White()) * tint;
            target.SetPixel(x, y, BlendOver(src, target.GetPixel(x, y)));
        }
}

// Unlike ReferenceDraw this replaces pixels without blending, so Graphics::Blit is held to
// overwriting its target, alpha included.
Texture2D ReferenceBlit(const std::function<Color(Vector2)>& shade, int w, int h) {
    Texture2D out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.SetPixel(x, y, shade({(static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                                      (static_cast<float>(y) + 0.5f) / static_cast<float>(h)}));
    return out;
}

// The largest difference of any channel, with the first pixel that shows it.
std::string Compare(const Texture2D& got, const Texture2D& want, int tolerance) {
    // The loop reads both pictures at the first one's coordinates, so the sizes have to match
    // before it starts.
    if (got.width() != want.width() || got.height() != want.height()) return "sizes differ";
    int worst = 0;
    std::string where;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const Color32 a = got.GetPixel32(x, y), b = want.GetPixel32(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            if (d > worst) {
                worst = d;
                where = "(" + std::to_string(x) + "," + std::to_string(y) + ") got " + std::to_string(a.r) + " " +
                        std::to_string(a.g) + " " + std::to_string(a.b) + " " + std::to_string(a.a) + ", want " +
                        std::to_string(b.r) + " " + std::to_string(b.g) + " " + std::to_string(b.b) + " " +
                        std::to_string(b.a);
            }
        }
    return worst <= tolerance ? "" : "off by " + std::to_string(worst) + " at " + where;
}

// A target whose left half is opaque, a band half transparent and the rest clear, so that
// every draw meets the three kinds of destination.
Texture2D Backdrop(int w, int h) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // At width 60, columns 0 to 29 are opaque, 30 to 44 half transparent and 45 to 59
            // clear.
            const auto a = x < w / 2 ? 255 : x < 3 * w / 4 ? 128 : 0;
            // The casts wrap past 255: column 37 gets 259 - 256 = 3. Neighbouring columns still
            // differ, so blending with the wrong one changes the result.
            t.SetPixel(x, y, Color32{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5), 90,
                                     static_cast<std::uint8_t>(a)});
        }
    return t;
}

MaterialPtr MakeMaterial(const char* shader) { return std::make_shared<Material>(Shader::Find(shader)); }

// A null sprite or material is a valid case and is passed on as null. The shared pointers keep
// pictures and materials alive after DrawCases has returned.
struct DrawCase {
    const char* name;
    int targetW, targetH;
    Rect rect;
    SpritePtr sprite;
    Color tint = Color::White();
    MaterialPtr material;
    float fill = 1;
    bool fillVertical = false;
    bool opaqueTarget = false;  // the whole target opaque, rather than the three-kind backdrop
    int tolerance = 1;
};

// Arguments after the material are bare numbers and flags that convert into one another silently,
// so their order matters: 1, false, true, 0 means full fill, horizontal, opaque target, exact
// match.
DrawCase D(const char* name, int w, int h, Rect rect, SpritePtr sprite, Color tint = Color::White(),
           MaterialPtr material = {}, float fill = 1, bool fillVertical = false, bool opaqueTarget = false,
           int tolerance = 1) {
    return {name, w, h, rect, std::move(sprite), tint, std::move(material), fill, fillVertical, opaqueTarget, tolerance};
}

std::vector<DrawCase> DrawCases() {
    auto opaque = Sprite::FromTexture(Photo(40, 30, 1));
    auto varying = Sprite::FromTexture(Photo(40, 30, 2, AlphaKind::Varying));
    auto holes = Sprite::FromTexture(Photo(33, 17, 3, AlphaKind::WithHoles));
    auto point = Sprite::FromTexture(Photo(9, 7, 4, AlphaKind::Varying, FilterMode::Point));
    // A picture cut from the middle of a sheet: bilinear taps at its edges reach the sheet.
    auto sheet = Photo(64, 64, 5, AlphaKind::Varying);
    auto cut = Sprite::Create(sheet, Rect(10, 20, 24, 16), {0.5f, 0.5f});
    // Has no main texture, so its case tests the borrowing of the sprite's picture; gray and paint
    // below bring their own and are drawn without a sprite.
    auto tinted = MakeMaterial("UI/Default");
    tinted->SetColor(Color(0.9f, 0.4f, 0.7f, 0.8f));
    auto gray = MakeMaterial("UI/Grayscale");
    gray->SetMainTexture(Photo(50, 20, 6, AlphaKind::Varying));
    gray->SetColor(Color(1, 1, 1, 0.75f));
    auto paint = MakeMaterial("UI/PaintAtUV");
    paint->SetMainTexture(Photo(70, 50, 7));
    paint->SetTexture("_PaintTex", Photo(20, 30, 8, AlphaKind::WithHoles));
    paint->SetVector("_UVPosition", {0.9f, 0.3f, 0, 0});  // hangs over the right edge
    // Ignores its material and paints from uv alone, with alpha 0.3 up to the middle and 1 beyond
    // it.
    auto custom = std::make_shared<Material>(std::make_shared<const Shader>(
        "Test/Stripes", [](const Material&, Vector2 uv) { return Color(uv.x, 1 - uv.y, 0.5f, uv.x > 0.5f ? 1.f : .3f); }));
    const Color partial(0.5f, 0.8f, 1, 0.6f);
    // The first two cases demand an exact match over an opaque target; the rest start from
    // Backdrop and allow one step. In the case at x = -9.5 and width 50, column 0 is already at u
    // = 10 / 50 = 0.2, so the draw must begin inside the picture and not at its edge.
    return {
        D("one to one, opaque, over opaque", 40, 30, Rect(0, 0, 40, 30), opaque, Color::White(), {}, 1, false, true, 0),
        D("one to one, partial alpha, over opaque", 50, 40, Rect(5, 7, 40, 30), varying, Color::White(), {}, 1, false, true, 0),
        D("one to one over every kind of pixel", 60, 40, Rect(10, 3, 40, 30), varying),
        D("one to one with holes", 40, 20, Rect(3, 2, 33, 17), holes),
        D("one to one, tinted", 50, 40, Rect(5, 7, 40, 30), varying, partial),
        D("scaled up", 120, 90, Rect(3, 1, 97.3f, 71.9f), varying),
        D("scaled down", 30, 20, Rect(0, 0, 17, 13), varying, partial),
        D("point filter, scaled", 40, 40, Rect(1, 2, 31, 29), point),
        D("fractional position", 50, 40, Rect(4.3f, 6.7f, 40, 30), varying),
        D("clipped at the target's edges", 30, 20, Rect(-9.5f, -6.25f, 50, 40), varying),
        D("cut from a sheet, edges clamp to the sheet", 60, 50, Rect(2, 3, 53.5f, 41), cut),
        D("horizontal fill", 50, 40, Rect(5, 5, 40, 30), varying, Color::White(), {}, 0.37f),
        D("vertical fill", 50, 40, Rect(5, 5, 40, 30), varying, partial, {}, 0.6f, true),
        D("no picture, a tint", 30, 20, Rect(2, 2, 25, 15), nullptr, Color(0, 0.3f, 0.9f, 0.45f)),
        D("default material on the picture", 60, 40, Rect(1, 1, 55, 33), varying, partial, tinted),
        D("grayscale material", 60, 40, Rect(0, 0, 60, 40), nullptr, Color::White(), gray),
        D("paint at a point", 80, 60, Rect(0, 0, 80, 60), nullptr, Color(1, 1, 1, 0.9f), paint),
        D("registered per-pixel shader", 40, 30, Rect(2, 2, 30, 20), varying, Color::White(), custom),
        D("a tint above one", 40, 30, Rect(0, 0, 40, 30), opaque, Color(1.6f, 0.5f, 2, 1)),
    };
}

TEST(FastPath, DrawSpriteAgreesWithThePerPixelDefinition) {
    for (const auto& c : DrawCases()) {
        Texture2D fast = c.opaqueTarget ? Texture2D(c.targetW, c.targetH, Color32{20, 40, 60, 255})
                                        : Backdrop(c.targetW, c.targetH);
        // Copied before anything is drawn, so both draws blend over the same pixels.
        Texture2D want = fast;
        Graphics::DrawSprite(fast, c.rect, c.sprite.get(), c.tint, c.material.get(), c.fill, c.fillVertical);
        ReferenceDraw(want, c.rect, c.sprite.get(), c.tint, c.material.get(), c.fill, c.fillVertical);
        EXPECT_EQ(Compare(fast, want, c.tolerance), "") << c.name;
        // Agreement alone would also hold if both draws did nothing, so the result must differ
        // from the untouched target.
        EXPECT_NE(fast.GetPixels32(), (c.opaqueTarget ? Texture2D(c.targetW, c.targetH, Color32{20, 40, 60, 255})
                                                      : Backdrop(c.targetW, c.targetH))
                                          .GetPixels32())
            << c.name << ": drew nothing";
    }
}

TEST(FastPath, BlitAgreesWithThePerPixelDefinition) {
    auto main = Photo(90, 60, 11, AlphaKind::Varying);
    auto paintTex = Photo(30, 24, 12, AlphaKind::WithHoles);
    struct Case {
        const char* name;
        MaterialPtr material;
        int w, h;
    };
    auto paintOpaque = MakeMaterial("UI/PaintAtUV");
    paintOpaque->SetMainTexture(Photo(90, 60, 13));
    paintOpaque->SetTexture("_PaintTex", paintTex);
    paintOpaque->SetVector("_UVPosition", {0.5f, 0.424f, 0, 0});
    auto paintOverAlpha = MakeMaterial("UI/PaintAtUV");
    paintOverAlpha->SetMainTexture(main);
    paintOverAlpha->SetTexture("_PaintTex", paintTex);
    paintOverAlpha->SetVector("_UVPosition", {0.05f, 0.97f, 0, 0});  // over the top-left corner
    // Neither a paint texture nor a position is set, and the fast path must still match what Shade
    // gives for that.
    auto paintNoPaint = MakeMaterial("UI/PaintAtUV");
    paintNoPaint->SetMainTexture(main);
    auto gray = MakeMaterial("UI/Grayscale");
    gray->SetMainTexture(main);
    gray->SetColor(Color(0.8f, 0.9f, 1, 0.5f));
    auto grayBright = MakeMaterial("UI/Grayscale");
    grayBright->SetMainTexture(main);
    grayBright->SetColor(Color(1.5f, 1, 1, 1));  // outside 0..1: the per-pixel path
    auto plain = MakeMaterial("UI/Default");
    plain->SetMainTexture(Photo(32, 32, 14, AlphaKind::Opaque, FilterMode::Point));
    auto untextured = MakeMaterial("UI/Default");
    untextured->SetColor(Color(0.2f, 0.4f, 0.6f, 0.8f));
    const std::vector<Case> cases = {
        {"paint over an opaque photo, scaled down", paintOpaque, 64, 48},
        {"paint over an opaque photo, scaled up", paintOpaque, 200, 150},
        {"paint over partial alpha, at the corner", paintOverAlpha, 90, 60},
        {"paint material without paint", paintNoPaint, 45, 30},
        {"grayscale, tinted", gray, 70, 33},
        {"grayscale, tint above one", grayBright, 30, 20},
        {"default, point filter", plain, 50, 50},
        {"default, no texture", untextured, 7, 5},
    };
    for (const auto& c : cases) {
        RenderTexture rt(c.w, c.h);
        Graphics::Blit(*c.material, rt);
        const Texture2D want = ReferenceBlit([&](Vector2 uv) { return c.material->Shade(uv); }, c.w, c.h);
        EXPECT_EQ(Compare(rt.colorBuffer(), want, 1), "") << c.name;
    }
}

TEST(FastPath, TextureBlitCopiesOneToOneAndScalesWithTheFilter) {
    for (FilterMode filter : {FilterMode::Bilinear, FilterMode::Point}) {
        auto src = Photo(37, 23, 21, AlphaKind::WithHoles, filter);
        struct Size {
            int w, h, tolerance;
        };
        // At 37 by 23 the pixel centre (x + 0.5) / 37 falls on the centre of texel x, so both
        // filters return the texel itself and the copy must be exact. 37 by 60 keeps the width but
        // scales the height, so equal widths alone must not be taken for a copy.
        for (const Size s : {Size{37, 23, 0}, Size{80, 51, 1}, Size{12, 9, 1}, Size{37, 60, 1}}) {
            RenderTexture rt(s.w, s.h);
            Graphics::Blit(*src, rt);
            const Texture2D want = ReferenceBlit([&](Vector2 uv) { return src->Sample(uv); }, s.w, s.h);
            EXPECT_EQ(Compare(rt.colorBuffer(), want, s.tolerance), "")
                << s.w << "x" << s.h << (filter == FilterMode::Point ? " point" : " bilinear");
        }
    }
}

}  // namespace
}  // namespace host
