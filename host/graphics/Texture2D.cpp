#include "host/graphics/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace host {

void Texture2D::CheckSize(int width, int height) {
    // 16384 on a side is the largest texture a device accepts; it also keeps w × h in range.
    if (width < 0 || height < 0 || width > 16384 || height > 16384)
        throw std::invalid_argument("Texture size out of range: " + std::to_string(width) + "x" +
                                    std::to_string(height));
}

Texture2D::Texture2D(int width, int height) : Texture2D(width, height, Color32{}) {}

Texture2D::Texture2D(int width, int height, Color32 fill) : width_(width), height_(height) {
    CheckSize(width, height);
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (pixels_.empty()) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != pixels_.size())
        throw std::invalid_argument("SetPixels32: " + std::to_string(pixels.size()) + " pixels for a " +
                                    std::to_string(width_) + "x" + std::to_string(height_) + " texture");
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
}

static void CheckBlock(int x, int y, int w, int h, int width, int height) {
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width || y + h > height)
        throw std::out_of_range("Pixel block " + std::to_string(w) + "x" + std::to_string(h) + " at (" +
                                std::to_string(x) + ", " + std::to_string(y) + ") lies outside the texture");
}

std::vector<Color32> Texture2D::GetPixels32(int x, int y, int w, int h) const {
    CheckBlock(x, y, w, h, width_, height_);
    std::vector<Color32> out;
    out.reserve(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        auto start = pixels_.begin() + static_cast<ptrdiff_t>(y + row) * width_ + x;
        out.insert(out.end(), start, start + w);
    }
    return out;
}

void Texture2D::SetPixels32(int x, int y, int w, int h, std::span<const Color32> pixels) {
    CheckBlock(x, y, w, h, width_, height_);
    if (pixels.size() != static_cast<size_t>(w) * h)
        throw std::invalid_argument("SetPixels32: pixel count does not match the block");
    for (int row = 0; row < h; ++row)
        std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(row) * w, w,
                    pixels_.begin() + static_cast<ptrdiff_t>(y + row) * width_ + x);
}

Color Texture2D::Sample(Vector2 uv) const {
    if (pixels_.empty()) return Color::Clear();
    const float u = std::clamp(uv.x, 0.0f, 1.0f);
    const float v = std::clamp(uv.y, 0.0f, 1.0f);
    if (filter_ == FilterMode::Point) {
        const int px = std::min(static_cast<int>(u * width_), width_ - 1);
        const int py = std::min(static_cast<int>(v * height_), height_ - 1);
        return GetPixel(px, py);
    }
    // Texel centres sit at half-integer coordinates.
    const float fx = u * width_ - 0.5f;
    const float fy = v * height_ - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    auto lerp = [](const Color& a, const Color& b, float t) {
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    };
    const Color bottom = lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return lerp(bottom, top, ty);
}

void Texture2D::Reinitialize(int width, int height) {
    CheckSize(width, height);
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{});
}

}  // namespace host
