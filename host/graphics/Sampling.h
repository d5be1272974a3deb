// Fixed-point pixel arithmetic for the compositor and the built-in shaders. Colours travel
// at 8.8 precision (each channel is its 8-bit value × 256) so that a chain of sampling,
// shading, tinting and blending rounds once, when the pixel is stored; texel taps are
// worked out once per column and per row of a draw instead of once per pixel.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/graphics/Math.h"
#include "host/graphics/Texture2D.h"

namespace host {

// One channel at 8.8: 0 .. kPixelOne stands for 0 .. 255.
inline constexpr std::uint32_t kPixelOne = 255u * 256u;

struct Pixel16 {
    std::uint32_t r = 0;
    std::uint32_t g = 0;
    std::uint32_t b = 0;
    std::uint32_t a = 0;
};

constexpr Pixel16 Widen(Color32 c) {
    return {static_cast<std::uint32_t>(c.r) << 8, static_cast<std::uint32_t>(c.g) << 8,
            static_cast<std::uint32_t>(c.b) << 8, static_cast<std::uint32_t>(c.a) << 8};
}

constexpr Color32 Narrow(const Pixel16& p) {
    return {static_cast<std::uint8_t>((p.r + 128) >> 8), static_cast<std::uint8_t>((p.g + 128) >> 8),
            static_cast<std::uint8_t>((p.b + 128) >> 8), static_cast<std::uint8_t>((p.a + 128) >> 8)};
}

// A float colour clamped to 0..1, as a per-pixel shader's result is stored.
Pixel16 ToPixel16(const Color& c);

// A factor in 0..1 as a 16-bit fraction (65536 is one). False when `v` lies outside 0..1,
// where the fixed-point paths do not apply.
bool ToFraction(float v, std::uint32_t& out);

// `p` scaled by the fractions (each 0..65536).
inline Pixel16 Scale(const Pixel16& p, const std::uint32_t f[4]) {
    return {(p.r * f[0] + 32768) >> 16, (p.g * f[1] + 32768) >> 16, (p.b * f[2] + 32768) >> 16,
            (p.a * f[3] + 32768) >> 16};
}

// `src` over `dst` with straight (not premultiplied) alpha, both at 8.8.
Pixel16 Over(const Pixel16& src, const Pixel16& dst);
// `src` (at 8.8) blended over the stored pixel `dst`, rounded once.
void BlendInto(Color32& dst, const Pixel16& src);

namespace sampling {

// Weights of the second texel of a tap, with 12 bits of fraction.
inline constexpr std::uint32_t kWeightOne = 4096;

// Where a coordinate falls on one axis: texels i0 and i1, with weight w (of kWeightOne) on i1.
struct Tap {
    int i0 = 0;
    int i1 = 0;
    std::uint32_t w = 0;
};

// The tap of a normalised coordinate (clamped to 0..1) on an axis of `size` texels, placed
// as Texture2D::Sample places it: texel centres on half-integers, edges clamped.
Tap AxisTap(float coord, int size, FilterMode mode);

// One texture sampled over a block of target pixels whose columns sit at fixed normalised
// coordinates: the column taps are worked out once, rows are sampled one at a time.
class BlockSampler {
public:
    BlockSampler() = default;
    BlockSampler(const Texture2D& texture, std::span<const float> u);

    int columns() const { return static_cast<int>(columns_.size()); }
    // Fills `out` (one entry per column) with the texture at row coordinate v.
    void Row(float v, Pixel16* out) const;
    // When every column of the block and this row fall on texel centres in order (a 1:1
    // copy), the texels themselves; otherwise null.
    const Color32* DirectRow(float v) const;

private:
    const Texture2D* texture_ = nullptr;
    std::vector<Tap> columns_;
    bool direct_ = false;
};

}  // namespace sampling
}  // namespace host
