// The room editor's thumbnail of a 1080 x 2400 capture (the centred band, the bilinear scale
// to 512 x 512, the PNG encode) against a plain version of the same work written here: a
// float bilinear loop over the same band's pixels and a bare libpng encode at the same
// settings. Prints the ratio at the end.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "game/home/editor/DecoUIManager.h"
#include "host/graphics/ImageConversion.h"
#include "host/graphics/Texture2D.h"

namespace {

constexpr int kW = 1080;
constexpr int kH = 2400;
constexpr int kOut = 512;

// A capture with some structure to compress: bands of colour and a gradient.
const host::Texture2D& Capture() {
    // A function-local static is built on the first call and then shared, so both benchmarks read
    // the very same pixels and the 2,592,000 SetPixel calls run once.
    static const host::Texture2D capture = [] {
        host::Texture2D t(kW, kH);
        // The casts to a byte wrap, which repeats the red steps: x = 600 gives 15 * 17 = 255, x =
        // 640 gives 16 * 17 = 272, stored as 16. Green tops out at 2399 / 10 = 239 and blue at
        // 250, so neither wraps through the cast.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                t.SetPixel(
                    x, y,
                    host::Color32{static_cast<std::uint8_t>((x / 40) * 17), static_cast<std::uint8_t>(y / 10),
                                  static_cast<std::uint8_t>((x + y) % 251), 255});
        return t;
    }();
    return capture;
}

void BM_Thumbnail(benchmark::State& state) {
    // Fetched before the loop, so building the capture never counts towards an iteration.
    const host::Texture2D& capture = Capture();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto thumbnail = Wamelo::DecoUIManager::Thumbnail(capture);
        const auto png = host::ImageConversion::EncodeToPNG(*thumbnail);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
// UseRealTime makes the library append "/real_time" to the run's name, which is the runSuffix main
// passes; change the two together.
BENCHMARK(BM_Thumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Sink {
    std::vector<std::uint8_t>* out;
};

// libpng hands over each finished piece of the file here. The I/O pointer is the Sink given to
// png_set_write_fn, so that Sink must outlive png_write_end.
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    sink->out->insert(sink->out->end(), data, data + length);
}
// Nothing to flush in memory, but the function has to exist: given a null flush, libpng falls back
// to its stdio one, which takes the I/O pointer for a FILE*.
void Flush(png_structp) {}

bool Encode(png_structp png, png_infop info, const std::vector<std::uint8_t>& rgba, int w, int h,
            Sink& sink) {
    // A libpng error jumps back to this point, so it must come before the calls below. The
    // function holds no local with a destructor for the jump to skip, and the caller frees both
    // structs.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &sink, Append, Flush);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_buffer_size(png, 1 << 16);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // PNG stores the top row first while row 0 of the buffer is the bottom one, so the rows go out
    // from last to first.
    for (int y = h - 1; y >= 0; --y)
        png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4);
    png_write_end(png, info);
    return true;
}

// The same work without the engine's textures: the band read straight from the capture's
// pixels, a float bilinear loop, libpng called directly.
void BM_Thumbnail_Bare(benchmark::State& state) {
    const host::Texture2D& capture = Capture();
    // 2400 * 0.55 gives 1320 rows, and bottom = (2400 - 1320) / 2 = 540, so the band is rows 540
    // to 1859.
    const int h = static_cast<int>(static_cast<float>(kH) * 0.55f);
    const int bottom = (kH - h) / 2;
    const host::Color32* band = capture.GetPixels32().data() + static_cast<std::size_t>(bottom) * kW;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kOut) * kOut * 4);
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        // Dividing by 512 rather than 511 keeps the right and upper neighbours inside the band
        // without a clamp: x = 511 gives sx of about 1076.9, which reads columns 1076 and 1077 of
        // 1080; y = 511 reads rows 1316 and 1317 of 1320.
        const float rx = static_cast<float>(kW - 1) / kOut;
        const float ry = static_cast<float>(h - 1) / kOut;
        for (int y = 0; y < kOut; ++y) {
            const float sy = static_cast<float>(y) * ry;
            const int yf = static_cast<int>(sy);
            const float ty = sy - static_cast<float>(yf);
            const host::Color32* r0 = band + static_cast<std::size_t>(yf) * kW;
            const host::Color32* r1 = r0 + kW;
            for (int x = 0; x < kOut; ++x) {
                const float sx = static_cast<float>(x) * rx;
                const int xf = static_cast<int>(sx);
                const float tx = sx - static_cast<float>(xf);
                const std::uint8_t* a = &r0[xf].r;
                const std::uint8_t* b = &r0[xf + 1].r;
                const std::uint8_t* c = &r1[xf].r;
                const std::uint8_t* d = &r1[xf + 1].r;
                std::uint8_t* o =
                    rgba.data() + (static_cast<std::size_t>(y) * kOut + static_cast<std::size_t>(x)) * 4;
                // Indexing from r reaches the other channels, which needs Color32 to be four
                // adjacent bytes.
                for (int k = 0; k < 4; ++k) {
                    const float low =
                        static_cast<float>(a[k]) + (static_cast<float>(b[k]) - static_cast<float>(a[k])) * tx;
                    const float high =
                        static_cast<float>(c[k]) + (static_cast<float>(d[k]) - static_cast<float>(c[k])) * tx;
                    // Both weights lie in [0, 1), so the blend stays within 0 to 255 and the cast
                    // cannot wrap. Low 10, high 20 and ty 0.25 give 12.5, which lround takes to
                    // 13.
                    o[k] = static_cast<std::uint8_t>(std::lround(low + (high - low) * ty));
                }
            }
        }
        // clear keeps the capacity, so after the first iteration the reserve of 525,312 bytes has
        // nothing to allocate.
        out.clear();
        out.reserve(static_cast<std::size_t>(kOut) * kOut * 2 + 1024);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        Sink sink{&out};
        const bool ok = Encode(png, info, rgba, kOut, kOut, sink);
        // Runs on success and failure alike, since Encode never frees the structs.
        png_destroy_write_struct(&png, &info);
        if (!ok) state.SkipWithError("libpng failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["png_bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_Thumbnail_Bare)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(
        argc, argv, [] { (void)Capture(); },
        [](const bench::RatioReporter& reporter) {
            bench::PrintRatios(
                reporter, {{"BM_Thumbnail", "BM_Thumbnail_Bare", 1.5}},
                {.figureWidth = 28, .baselineWidth = 24, .ratioWidth = 6, .runSuffix = "/real_time"});
        });
}
