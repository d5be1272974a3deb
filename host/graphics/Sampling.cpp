/*
 * Converts colours to fixed point, blends them with straight alpha and samples textures in
 * whole-number arithmetic. AxisTap turns one coordinate into two texel indices and a weight;
 * BlockSampler keeps the column taps from construction, and Row combines them with a row tap to
 * fill 8.8 pixels. Those pixels can pass through Over and end in BlendInto, which rounds to 8
 * bits. The integer formulas rely on channels staying within 0..kPixelOne.
 */
#include "host/graphics/Sampling.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// The ends are settled before the multiplication, so an infinity never reaches lround. 0.5 becomes
// 32640.
std::uint32_t Channel16(float v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return kPixelOne;
    return static_cast<std::uint32_t>(std::lround(v * static_cast<float>(kPixelOne)));
}

}  // namespace

Pixel16 ToPixel16(const Color& c) { return {Channel16(c.r), Channel16(c.g), Channel16(c.b), Channel16(c.a)}; }

// NaN fails both comparisons and is refused too; `out` is then left untouched. 0.5 gives 32768.
bool ToFraction(float v, std::uint32_t& out) {
    if (!(v >= 0 && v <= 1)) return false;
    out = static_cast<std::uint32_t>(std::lround(v * 65536.0f));
    return true;
}

Pixel16 Over(const Pixel16& s, const Pixel16& d) {
    // Alpha must not exceed K, or the unsigned K - s.a wraps around.
    constexpr std::uint32_t K = kPixelOne;
    if (d.a == K) {
        // Over an opaque pixel the division is by a constant.
        const std::uint32_t keep = K - s.a;
        return {(s.r * s.a + d.r * keep + K / 2) / K, (s.g * s.a + d.g * keep + K / 2) / K,
                (s.b * s.a + d.b * keep + K / 2) / K, K};
    }
    // Output alpha scaled by K². It is zero only when both pixels are fully transparent, and there
    // is then no colour to divide out.
    const std::uint64_t den = std::uint64_t{s.a} * K + std::uint64_t{d.a} * (K - s.a);
    if (den == 0) return {};
    // The products reach about K³, far past 32 bits, hence the 64-bit weights.
    const std::uint64_t ws = std::uint64_t{s.a} * K;
    const std::uint64_t wd = std::uint64_t{d.a} * (K - s.a);
    auto ch = [&](std::uint32_t sc, std::uint32_t dc) {
        return static_cast<std::uint32_t>((sc * ws + dc * wd + den / 2) / den);
    };
    return {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), static_cast<std::uint32_t>((den + K / 2) / K)};
}

void BlendInto(Color32& d, const Pixel16& s) {
    constexpr std::uint32_t K = kPixelOne;
    if (d.a == 255) {
        // ch = s·A + d·(1 − A), scaled by 256·K so that it stays in 32 bits.
        const std::uint32_t keep = (K - s.a) << 8;
        // The largest sum is K·K + 128·K = 4269834240, just under 2^32. White at half alpha
        // (32640) over black gives 128.
        auto ch = [&](std::uint32_t sc, std::uint32_t dc) {
            return static_cast<std::uint8_t>((sc * s.a + dc * keep + 128 * K) / (256 * K));
        };
        d = {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), 255};
        return;
    }
    // With nothing underneath, the source colour is stored unweighted. A fully transparent source
    // clears the colour channels as well.
    if (d.a == 0) {
        d = s.a == 0 ? Color32{} : Narrow(s);
        return;
    }
    // The general case: out alpha = A + da·(1 − A), colours weighted and divided by it.
    const std::uint64_t da = d.a;
    const std::uint64_t den = 255 * std::uint64_t{s.a} + da * (K - s.a);
    if (den == 0) {
        d = {};
        return;
    }
    // 65025 is 255²: `sc` is at 8.8 and `dc` at 8 bits, so the two weights differ in scale to give
    // an 8-bit result over the same divisor.
    const std::uint64_t ws = std::uint64_t{s.a} * 65025;
    const std::uint64_t wd = da * (K - s.a) * K;
    const std::uint64_t div = den * K;
    auto ch = [&](std::uint32_t sc, std::uint32_t dc) {
        return static_cast<std::uint8_t>((sc * ws + dc * wd + div / 2) / div);
    };
    d = {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), static_cast<std::uint8_t>((den + K / 2) / K)};
}

namespace sampling {

Tap AxisTap(float coord, int size, FilterMode mode) {
    if (size <= 0) return {};
    const float c = coord > 0 ? std::min(coord, 1.0f) : 0.0f;  // NaN lands on 0
    if (mode == FilterMode::Point) {
        // A coordinate of exactly 1 would land on `size`, one past the last texel.
        const int p = std::min(static_cast<int>(c * static_cast<float>(size)), size - 1);
        return {p, p, 0};
    }
    // On 4 texels, 0.5 gives f = 1.5 and so the tap {1, 2, 2048}. At 0, f = -0.5 and both indices
    // clamp to texel 0, whatever the weight.
    const float f = c * static_cast<float>(size) - 0.5f;
    const int x0 = static_cast<int>(std::floor(f));
    const float t = f - static_cast<float>(x0);
    const auto w = static_cast<std::uint32_t>(std::lround(t * static_cast<float>(kWeightOne)));
    const int i1 = std::clamp(x0 + 1, 0, size - 1);
    // A centre a rounding error short of a texel is that texel, as the 1:1 copy needs it.
    if (w == kWeightOne) return {i1, i1, 0};
    return {std::clamp(x0, 0, size - 1), i1, w};
}

// Keeps a pointer to the texture, which must outlive the sampler.
BlockSampler::BlockSampler(const Texture2D& texture, std::span<const float> u) : texture_(&texture) {
    columns_.reserve(u.size());
    for (float c : u) columns_.push_back(AxisTap(c, texture.width(), texture.filterMode()));
    direct_ = !columns_.empty();
    for (size_t i = 0; i < columns_.size() && direct_; ++i)
        direct_ = columns_[i].w == 0 && columns_[i].i0 == columns_[0].i0 + static_cast<int>(i);
}

const Color32* BlockSampler::DirectRow(float v) const {
    // `direct_` is tested first because a default-constructed sampler has no texture to ask.
    if (!direct_ || texture_->height() == 0) return nullptr;
    const Tap ty = AxisTap(v, texture_->height(), texture_->filterMode());
    if (ty.w != 0) return nullptr;
    return texture_->Row(ty.i0) + columns_[0].i0;
}

void BlockSampler::Row(float v, Pixel16* out) const {
    const size_t n = columns_.size();
    // An axis without texels gives a tap of index 0, which must not be read; the row becomes
    // transparent black.
    if (texture_->width() == 0 || texture_->height() == 0) {
        std::fill(out, out + n, Pixel16{});
        return;
    }
    if (const Color32* row = DirectRow(v)) {
        for (size_t i = 0; i < n; ++i) out[i] = Widen(row[i]);
        return;
    }
    const Tap ty = AxisTap(v, texture_->height(), texture_->filterMode());
    const Color32* r0 = texture_->Row(ty.i0);
    const Color32* r1 = texture_->Row(ty.i1);
    const std::uint32_t wy = ty.w;
    const std::uint32_t ky = kWeightOne - wy;
    if (wy == 0) {
        for (size_t i = 0; i < n; ++i) {
            const Tap& t = columns_[i];
            const std::uint32_t k = kWeightOne - t.w;
            const Color32 a = r0[t.i0], b = r0[t.i1];
            // The weights add up to 4096, so shifting by 4 leaves the value × 256. Halfway between
            // 0 and 255 comes to 32640.
            out[i] = {(a.r * k + b.r * t.w + 8) >> 4, (a.g * k + b.g * t.w + 8) >> 4,
                      (a.b * k + b.b * t.w + 8) >> 4, (a.a * k + b.a * t.w + 8) >> 4};
        }
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        const Tap& t = columns_[i];
        const std::uint32_t k = kWeightOne - t.w;
        const Color32 a = r0[t.i0], b = r0[t.i1], c = r1[t.i0], d = r1[t.i1];
        auto ch = [&](std::uint32_t a0, std::uint32_t a1, std::uint32_t b0, std::uint32_t b1) {
            const std::uint32_t lo = a0 * k + a1 * t.w;
            const std::uint32_t hi = b0 * k + b1 * t.w;
            // The weights now add up to 2^24, and the shift by 16 again leaves 8.8. The largest
            // sum, 255·2^24 + 32768, still fits in 32 bits.
            return (lo * ky + hi * wy + 32768) >> 16;
        };
        out[i] = {ch(a.r, b.r, c.r, d.r), ch(a.g, b.g, c.g, d.g), ch(a.b, b.b, c.b, d.b), ch(a.a, b.a, c.a, d.a)};
    }
}

}  // namespace sampling
}  // namespace host
