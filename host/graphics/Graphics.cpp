#include "host/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace host {

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height) {
    return std::make_shared<RenderTexture>(width, height);
}

void RenderTexture::Clear(const Color& c) {
    const Color32 v = c.ToColor32();
    std::vector<Color32> all(pixels_.GetPixels32().size(), v);
    pixels_.SetPixels32(all);
}

namespace Graphics {

void Blit(const Material& material, RenderTexture& target) {
    Texture2D& out = target.colorBuffer();
    const float w = static_cast<float>(out.width());
    const float h = static_cast<float>(out.height());
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.SetPixel(x, y, material.Shade({(static_cast<float>(x) + 0.5f) / w, (static_cast<float>(y) + 0.5f) / h}));
}

void Blit(const Texture2D& source, RenderTexture& target) {
    Texture2D& out = target.colorBuffer();
    const float w = static_cast<float>(out.width());
    const float h = static_cast<float>(out.height());
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.SetPixel(x, y, source.Sample({(static_cast<float>(x) + 0.5f) / w, (static_cast<float>(y) + 0.5f) / h}));
}

static Color Blend(const Color& src, const Color& dst) {
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return Color::Clear();
    auto ch = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), a};
}

void DrawSprite(Texture2D& target, const Rect& rect, const Sprite* sprite, const Color& tint,
                const Material* material, float fill, bool fillVertical) {
    if (rect.width <= 0 || rect.height <= 0) return;
    fill = std::clamp(fill, 0.0f, 1.0f);
    // A material without a main texture draws over the picture's own texture.
    std::optional<Material> withPicture;
    if (material && !material->mainTexture() && sprite) {
        withPicture.emplace(*material);
        withPicture->SetMainTexture(sprite->texture());
        material = &*withPicture;
    }
    // Pixels whose centre lies inside the rectangle are covered.
    const int x0 = std::max(0, static_cast<int>(std::ceil(rect.xMin() - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(rect.yMin() - 0.5f)));
    const int x1 = std::min(target.width(), static_cast<int>(std::ceil(rect.xMax() - 0.5f)));
    const int y1 = std::min(target.height(), static_cast<int>(std::ceil(rect.yMax() - 0.5f)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vector2 uv{(static_cast<float>(x) + 0.5f - rect.x) / rect.width,
                             (static_cast<float>(y) + 0.5f - rect.y) / rect.height};
            if ((fillVertical ? uv.y : uv.x) >= fill) continue;
            Color src;
            if (material) {
                src = material->Shade(uv);
            } else {
                src = sprite ? sprite->Sample(uv) : Color::White();
            }
            src = src * tint;
            target.SetPixel(x, y, Blend(src, target.GetPixel(x, y)));
        }
    }
}

}  // namespace Graphics

void ReadPixels(const RenderTexture& from, const Rect& source, Texture2D& to, int destX, int destY) {
    const Texture2D& src = from.colorBuffer();
    const int sx = static_cast<int>(source.x);
    const int sy = static_cast<int>(source.y);
    const int w = static_cast<int>(source.width);
    const int h = static_cast<int>(source.height);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int fx = sx + x;
            const int fy = sy + y;
            if (fx < 0 || fy < 0 || fx >= src.width() || fy >= src.height()) continue;
            to.SetPixel(destX + x, destY + y, src.GetPixel32(fx, fy));
        }
    }
}

}  // namespace host
