#include <png.h>

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

#include "host/graphics/Graphics.h"
#include "host/graphics/ImageConversion.h"
#include "host/graphics/Material.h"
#include "host/graphics/Sprite.h"
#include "host/graphics/Texture2D.h"

namespace host {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

TexturePtr Solid(int w, int h, Color32 c) {
    auto t = std::make_shared<Texture2D>(w, h, c);
    t->SetFilterMode(FilterMode::Point);
    return t;
}

// 2x2: bottom row red, green; top row blue, white (half transparent).
Texture2D Quad() {
    Texture2D t(2, 2);
    t.SetPixel(0, 0, kRed);
    t.SetPixel(1, 0, kGreen);
    t.SetPixel(0, 1, kBlue);
    t.SetPixel(1, 1, Color32{255, 255, 255, 128});
    return t;
}

TEST(Texture, PixelsAreStoredBottomRowFirstAndBlocksCopy) {
    Texture2D t = Quad();
    const auto& all = t.GetPixels32();
    EXPECT_EQ(all[0], kRed);
    EXPECT_EQ(all[1], kGreen);
    EXPECT_EQ(all[2], kBlue);
    EXPECT_EQ(t.GetPixel32(-5, 9), kBlue) << "reads clamp to the edge";
    t.SetPixel(7, 7, kRed);  // ignored
    EXPECT_EQ(t.GetPixels32(1, 0, 1, 2), (std::vector<Color32>{kGreen, {255, 255, 255, 128}}));
    EXPECT_THROW(t.GetPixels32(1, 1, 2, 1), std::out_of_range);
    EXPECT_THROW(t.SetPixels32(std::vector<Color32>(3)), std::invalid_argument);
    EXPECT_THROW(Texture2D(-1, 2), std::invalid_argument);
}

TEST(Png, RoundTripKeepsEveryPixelAndTheFileIsTopRowFirst) {
    const Texture2D src = Quad();
    const auto bytes = ImageConversion::EncodeToPNG(src);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::memcmp(bytes.data(), "\x89PNG", 4), 0);

    Texture2D back(1, 1);
    ASSERT_TRUE(ImageConversion::LoadImage(back, bytes));
    EXPECT_EQ(back.width(), 2);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.GetPixels32(), src.GetPixels32());

    // Read the file with libpng directly: its first row is the texture's top row.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> raw(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, raw.data(), 0, nullptr));
    EXPECT_EQ(raw[0], 0);
    EXPECT_EQ(raw[2], 255) << "top-left pixel is blue";
    EXPECT_EQ(raw[7], 128) << "top-right pixel keeps its alpha";
    EXPECT_EQ(raw[8], 255) << "bottom-left pixel is red";
}

TEST(Png, PhotoLikePicturesOfAnyShapeRoundTrip) {
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1, 1}, Size{1, 7}, Size{300, 2}, Size{129, 67}}) {
        Texture2D src(s.w, s.h);
        unsigned seed = static_cast<unsigned>(s.w * 31 + s.h);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                seed = seed * 1103515245u + 12345u;
                const int n = static_cast<int>((seed >> 16) % 21) - 10;
                auto ch = [&](int v) { return static_cast<std::uint8_t>(std::clamp(v + n, 0, 255)); };
                src.SetPixel(x, y, Color32{ch(x * 2), ch(y * 3), ch(128), static_cast<std::uint8_t>(seed >> 24)});
            }
        const auto bytes = ImageConversion::EncodeToPNG(src);
        Texture2D back(3, 3);
        ASSERT_TRUE(ImageConversion::LoadImage(back, bytes)) << s.w << "x" << s.h;
        EXPECT_EQ(back.width(), s.w);
        EXPECT_EQ(back.height(), s.h);
        EXPECT_EQ(back.GetPixels32(), src.GetPixels32()) << s.w << "x" << s.h;
    }
}

TEST(Png, UnreadableBytesLeaveTheTextureAlone) {
    Texture2D t = Quad();
    const auto good = ImageConversion::EncodeToPNG(t);
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'n', 'o', 't', ' ', 'p', 'n', 'g'},
        std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
    };
    for (const auto& bytes : bad) {
        EXPECT_FALSE(ImageConversion::LoadImage(t, bytes)) << bytes.size();
        EXPECT_EQ(t.GetPixels32(), Quad().GetPixels32());
    }
    EXPECT_THROW(ImageConversion::EncodeToPNG(Texture2D(0, 0)), std::invalid_argument);
}

TEST(Sprite, PivotIsKeptInPixelsAndTheRectMustFitTheTexture) {
    auto tex = Solid(8, 4, kRed);
    auto s = Sprite::Create(tex, Rect(2, 0, 4, 4), {0.5f, 0.25f}, 50);
    EXPECT_EQ(s->pivot(), Vector2(2, 1));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 50);
    auto whole = Sprite::FromTexture(tex);
    EXPECT_EQ(whole->rect(), Rect(0, 0, 8, 4));
    EXPECT_EQ(whole->pivot(), Vector2(4, 2));
    EXPECT_THROW(Sprite::Create(tex, Rect(6, 0, 4, 4), {0, 0}), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(nullptr, Rect(), {0, 0}), std::invalid_argument);
    std::vector<Vector2> poly;
    EXPECT_THROW(s->GetPhysicsShape(0, poly), std::out_of_range);
}

TEST(Compositor, PaintTextureLandsCentredOnTheUvPosition) {
    Material m(Shader::Find("UI/PaintAtUV"));
    m.SetMainTexture(Solid(4, 4, kRed));
    m.SetTexture("_PaintTex", Solid(2, 2, kBlue));
    m.SetVector("_UVPosition", {0.5f, 0.5f, 0, 0});
    RenderTexture rt(4, 4);
    Graphics::Blit(m, rt);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            EXPECT_EQ(rt.colorBuffer().GetPixel32(x, y), inside ? kBlue : kRed) << x << "," << y;
        }

    // Moved to the lower-left corner, half-transparent paint blends with the background.
    m.SetTexture("_PaintTex", Solid(2, 2, Color32{0, 0, 255, 128}));
    m.SetVector("_UVPosition", {0.25f, 0.25f, 0, 0});
    Graphics::Blit(m, rt);
    const Color32 blended = rt.colorBuffer().GetPixel32(0, 0);
    EXPECT_NEAR(blended.r, 127, 1);
    EXPECT_NEAR(blended.b, 128, 1);
    EXPECT_EQ(blended.a, 255);
    EXPECT_EQ(rt.colorBuffer().GetPixel32(2, 2), kRed);
}

TEST(Compositor, GrayscaleAndTint) {
    Material gray(Shader::Find("UI/Grayscale"));
    gray.SetMainTexture(Solid(1, 1, kGreen));
    RenderTexture rt(1, 1);
    Graphics::Blit(gray, rt);
    const Color32 g = rt.colorBuffer().GetPixel32(0, 0);
    EXPECT_EQ(g.r, 150);  // 0.587 of 255
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);

    Material tinted(Shader::Find("UI/Default"));
    tinted.SetMainTexture(Solid(1, 1, kWhite));
    tinted.SetColor(Color(1, 0, 0, 1));
    Graphics::Blit(tinted, rt);
    EXPECT_EQ(rt.colorBuffer().GetPixel32(0, 0), kRed);
    EXPECT_EQ(Shader::Find("no such shader"), nullptr);
}

TEST(Compositor, DrawSpriteCoversPixelCentresBlendsAndFills) {
    Texture2D target(6, 2, kWhite);
    auto blue = Sprite::FromTexture(Solid(2, 2, kBlue));
    Graphics::DrawSprite(target, Rect(1, 0, 4, 2), blue.get(), Color::White(), nullptr, 0.5f);
    EXPECT_EQ(target.GetPixel32(0, 0), kWhite);
    EXPECT_EQ(target.GetPixel32(1, 0), kBlue);
    EXPECT_EQ(target.GetPixel32(2, 1), kBlue);
    EXPECT_EQ(target.GetPixel32(3, 0), kWhite) << "fill 0.5 leaves the right half undrawn";

    Graphics::DrawSprite(target, Rect(4, 0, 2, 2), nullptr, Color(0, 0, 0, 0.5f));
    const Color32 half = target.GetPixel32(5, 1);
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_EQ(half.a, 255);
}

TEST(Compositor, ReadPixelsCopiesTheMiddleBand) {
    RenderTexture rt(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) rt.colorBuffer().SetPixel(x, y, Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    Texture2D band(4, 2);
    ReadPixels(rt, Rect(0, (4 - 2) / 2, 4, 2), band, 0, 0);
    EXPECT_EQ(band.GetPixel32(3, 0), (Color32{3, 1, 0, 255}));
    EXPECT_EQ(band.GetPixel32(0, 1), (Color32{0, 2, 0, 255}));
    Texture2D small(2, 2);
    ReadPixels(rt, Rect(3, 3, 2, 2), small, 0, 0);  // partly outside the source
    EXPECT_EQ(small.GetPixel32(0, 0), (Color32{3, 3, 0, 255}));
    EXPECT_EQ(small.GetPixel32(1, 1), Color32{});
}

}  // namespace
}  // namespace host
