#include "host/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "host/graphics/Sampling.h"

namespace host {

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height) {
    return std::make_shared<RenderTexture>(width, height);
}

void RenderTexture::Clear(const Color& c) {
    const Color32 v = c.ToColor32();
    Texture2D& t = pixels_;
    for (int y = 0; y < t.height(); ++y) std::fill_n(t.Row(y), t.width(), v);
}

namespace Graphics {
namespace {

// Pixel centres of `count` target pixels from `first`, normalised to a span that starts at
// `origin` and is `size` long: the coordinate each pixel samples at.
std::vector<float> Centres(int first, int count, float origin, float size) {
    std::vector<float> out(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i)
        out[static_cast<size_t>(i)] = (static_cast<float>(first + i) + 0.5f - origin) / size;
    return out;
}

void StoreRow(Color32* dst, const Pixel16* src, size_t n) {
    for (size_t i = 0; i < n; ++i) dst[i] = Narrow(src[i]);
}

// `src` over `dst`, rounded once: the plain alpha blend of stored pixels.
void BlendRow(Color32* dst, const Color32* src, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const Color32 s = src[i];
        Color32& d = dst[i];
        if (s.a == 255) {
            d = s;
        } else if (d.a == 255) {
            const std::uint32_t a = s.a;
            const std::uint32_t k = 255 - a;
            d = {static_cast<std::uint8_t>((s.r * a + d.r * k + 127) / 255),
                 static_cast<std::uint8_t>((s.g * a + d.g * k + 127) / 255),
                 static_cast<std::uint8_t>((s.b * a + d.b * k + 127) / 255), 255};
        } else {
            BlendInto(d, Widen(s));
        }
    }
}

void BlendRow(Color32* dst, const Pixel16* src, size_t n) {
    for (size_t i = 0; i < n; ++i) BlendInto(dst[i], src[i]);
}

Color Blend(const Color& src, const Color& dst) {
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return Color::Clear();
    auto ch = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), a};
}

// The draw pixel by pixel in float, for a tint outside 0..1 (it is not clamped before the
// product, so the fixed-point path does not apply).
void DrawPerPixel(Texture2D& target, const Rect& rect, const Sprite* sprite, const Color& tint,
                  const Material* material, float fill, bool fillVertical, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vector2 uv{(static_cast<float>(x) + 0.5f - rect.x) / rect.width,
                             (static_cast<float>(y) + 0.5f - rect.y) / rect.height};
            if ((fillVertical ? uv.y : uv.x) >= fill) continue;
            Color src = material ? material->Shade(uv) : sprite ? sprite->Sample(uv) : Color::White();
            src = src * tint;
            target.SetPixel(x, y, Blend(src, target.GetPixel(x, y)));
        }
    }
}

// How many of the leading coordinates lie below the fill (they grow along the axis).
size_t FilledPrefix(const std::vector<float>& coords, float fill) {
    size_t n = 0;
    while (n < coords.size() && coords[n] < fill) ++n;
    return n;
}

}  // namespace

void Blit(const Material& material, RenderTexture& target) {
    Texture2D& out = target.colorBuffer();
    const int w = out.width();
    const int h = out.height();
    if (w == 0 || h == 0) return;
    if (!material.shader()->HasBlock()) {
        // A shader known only by its per-pixel function is run exactly as it is written.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.SetPixel(x, y,
                             material.Shade({(static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                                             (static_cast<float>(y) + 0.5f) / static_cast<float>(h)}));
        return;
    }
    const auto us = Centres(0, w, 0, static_cast<float>(w));
    const auto vs = Centres(0, h, 0, static_cast<float>(h));
    const auto rows = material.shader()->PrepareRows(material, us);
    std::vector<Pixel16> line(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        rows->Row(vs[static_cast<size_t>(y)], line.data());
        StoreRow(out.Row(y), line.data(), line.size());
    }
}

void Blit(const Texture2D& source, RenderTexture& target) {
    Texture2D& out = target.colorBuffer();
    const int w = out.width();
    const int h = out.height();
    if (w == 0 || h == 0) return;
    const auto us = Centres(0, w, 0, static_cast<float>(w));
    const auto vs = Centres(0, h, 0, static_cast<float>(h));
    const sampling::BlockSampler sampler(source, us);
    std::vector<Pixel16> line(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        const float v = vs[static_cast<size_t>(y)];
        if (const Color32* row = sampler.DirectRow(v)) {
            std::memcpy(out.Row(y), row, static_cast<size_t>(w) * sizeof(Color32));
            continue;
        }
        sampler.Row(v, line.data());
        StoreRow(out.Row(y), line.data(), line.size());
    }
}

void DrawSprite(Texture2D& target, const Rect& rect, const Sprite* sprite, const Color& tint,
                const Material* material, float fill, bool fillVertical, const Rect* clip) {
    if (rect.width <= 0 || rect.height <= 0) return;
    fill = std::clamp(fill, 0.0f, 1.0f);
    // A material without a main texture draws over the picture's own texture.
    std::optional<Material> withPicture;
    if (material && !material->mainTexture() && sprite) {
        withPicture.emplace(*material);
        withPicture->SetMainTexture(sprite->texture());
        material = &*withPicture;
    }
    // Pixels whose centre lies inside the rectangle (and the clip) are covered.
    const auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    int x0 = std::max(0, first(rect.xMin()));
    int y0 = std::max(0, first(rect.yMin()));
    int x1 = std::min(target.width(), first(rect.xMax()));
    int y1 = std::min(target.height(), first(rect.yMax()));
    if (clip) {
        x0 = std::max(x0, first(clip->xMin()));
        y0 = std::max(y0, first(clip->yMin()));
        x1 = std::min(x1, first(clip->xMax()));
        y1 = std::min(y1, first(clip->yMax()));
    }
    if (x0 >= x1 || y0 >= y1) return;

    std::uint32_t t[4];
    if (!ToFraction(tint.r, t[0]) || !ToFraction(tint.g, t[1]) || !ToFraction(tint.b, t[2]) ||
        !ToFraction(tint.a, t[3])) {
        DrawPerPixel(target, rect, sprite, tint, material, fill, fillVertical, x0, y0, x1, y1);
        return;
    }
    const bool untinted = t[0] == 65536 && t[1] == 65536 && t[2] == 65536 && t[3] == 65536;

    auto us = Centres(x0, x1 - x0, rect.x, rect.width);
    auto vs = Centres(y0, y1 - y0, rect.y, rect.height);
    // The fill keeps the leading columns (or rows) whose centres lie below it.
    if (fillVertical)
        vs.resize(FilledPrefix(vs, fill));
    else
        us.resize(FilledPrefix(us, fill));
    if (us.empty() || vs.empty()) return;
    const size_t n = us.size();

    std::unique_ptr<ShadeRows> shaded;
    sampling::BlockSampler picture;
    std::vector<float> tvs;
    if (material) {
        shaded = material->shader()->PrepareRows(*material, us);
    } else if (sprite) {
        std::vector<float> tus(n);
        for (size_t i = 0; i < n; ++i) tus[i] = sprite->TextureCoord({us[i], 0}).x;
        picture = sampling::BlockSampler(*sprite->texture(), tus);
        tvs.resize(vs.size());
        for (size_t j = 0; j < vs.size(); ++j) tvs[j] = sprite->TextureCoord({0, vs[j]}).y;
    }

    std::vector<Pixel16> line(n);
    const Pixel16 plain = Scale(Pixel16{kPixelOne, kPixelOne, kPixelOne, kPixelOne}, t);
    for (size_t j = 0; j < vs.size(); ++j) {
        Color32* dst = target.Row(y0 + static_cast<int>(j)) + x0;
        if (shaded) {
            shaded->Row(vs[j], line.data());
        } else if (sprite) {
            const Color32* direct = picture.DirectRow(tvs[j]);
            if (direct && untinted) {
                BlendRow(dst, direct, n);
                continue;
            }
            picture.Row(tvs[j], line.data());
        } else {
            std::fill(line.begin(), line.end(), plain);
            BlendRow(dst, line.data(), n);
            continue;
        }
        if (!untinted)
            for (auto& p : line) p = Scale(p, t);
        BlendRow(dst, line.data(), n);
    }
}

}  // namespace Graphics

void ReadPixels(const RenderTexture& from, const Rect& source, Texture2D& to, int destX, int destY) {
    const Texture2D& src = from.colorBuffer();
    const int sx = static_cast<int>(source.x);
    const int sy = static_cast<int>(source.y);
    const int w = static_cast<int>(source.width);
    const int h = static_cast<int>(source.height);
    // The block's columns that exist on both sides.
    const int lo = std::max({0, -sx, -destX});
    const int hi = std::min({w, src.width() - sx, to.width() - destX});
    if (lo >= hi) return;
    for (int y = 0; y < h; ++y) {
        const int fy = sy + y;
        const int ty = destY + y;
        if (fy < 0 || fy >= src.height() || ty < 0 || ty >= to.height()) continue;
        std::memmove(to.Row(ty) + destX + lo, src.Row(fy) + sx + lo,
                     static_cast<size_t>(hi - lo) * sizeof(Color32));
    }
}

}  // namespace host
