// A picture of real RGBA pixels. Rows are kept bottom row first, as the engine's pixel
// order has it: pixel (x, y) with y = 0 is on the bottom edge.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/graphics/Math.h"

namespace host {

enum class FilterMode { Point, Bilinear };

class Texture2D {
public:
    Texture2D(int width, int height);
    Texture2D(int width, int height, Color32 fill);

    static std::shared_ptr<Texture2D> Create(int width, int height) {
        return std::make_shared<Texture2D>(width, height);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode) { filter_ = mode; }

    // Out-of-range coordinates are clamped to the edge, as the engine samples.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }
    // Out-of-range writes are ignored.
    void SetPixel(int x, int y, Color32 c);
    void SetPixel(int x, int y, const Color& c) { SetPixel(x, y, c.ToColor32()); }

    // All pixels, row by row from the bottom row.
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // Replaces all pixels; the count must be width × height.
    void SetPixels32(std::span<const Color32> pixels);
    // Block of w × h pixels from (x, y); the block must lie inside the texture.
    std::vector<Color32> GetPixels32(int x, int y, int w, int h) const;
    void SetPixels32(int x, int y, int w, int h, std::span<const Color32> pixels);
    // Row y (0 ≤ y < height) as `width` contiguous pixels, for code that works a row at a time.
    Color32* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
    const Color32* Row(int y) const {
        return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    }

    // Colour at texture coordinates (0..1 on each axis, clamped), with the texture's filter.
    Color Sample(Vector2 uv) const;

    // New size; the contents are discarded (all pixels clear).
    void Reinitialize(int width, int height);
    // Uploads to the GPU on a real device; here pixels are always live, so this only
    // exists so that callers read the same as on the device.
    void Apply() {}

private:
    static void CheckSize(int width, int height);

    int width_;
    int height_;
    std::vector<Color32> pixels_;
    std::string name_;
    FilterMode filter_ = FilterMode::Bilinear;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace host
