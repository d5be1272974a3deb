// The photo's off-screen composition and PNG encoding at the sizes the game uses.
#include <benchmark/benchmark.h>

#include "host/graphics/Graphics.h"
#include "host/graphics/ImageConversion.h"
#include "host/graphics/Material.h"

namespace {

host::TexturePtr Noise(int w, int h) {
    auto t = std::make_shared<host::Texture2D>(w, h);
    unsigned seed = 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            t->SetPixel(x, y, host::Color32{static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                                            static_cast<std::uint8_t>(seed >> 8), 255});
        }
    return t;
}

void BM_PhotoComposite512(benchmark::State& state) {
    host::Material m(host::Shader::Find("UI/PaintAtUV"));
    m.SetMainTexture(Noise(1024, 768));
    m.SetTexture("_PaintTex", Noise(400, 400));
    m.SetVector("_UVPosition", {0.5f, 0.424f, 0, 0});
    host::RenderTexture target(512, 512);
    for (auto _ : state) {
        host::Graphics::Blit(m, target);
        benchmark::DoNotOptimize(target.colorBuffer().GetPixels32().data());
    }
    state.SetItemsProcessed(state.iterations() * 512 * 512);
}
BENCHMARK(BM_PhotoComposite512)->Unit(benchmark::kMillisecond);

void BM_EncodePng512x384(benchmark::State& state) {
    const auto tex = Noise(512, 384);
    for (auto _ : state) benchmark::DoNotOptimize(host::ImageConversion::EncodeToPNG(*tex));
}
BENCHMARK(BM_EncodePng512x384)->Unit(benchmark::kMillisecond);

void BM_DecodePng512x384(benchmark::State& state) {
    const auto png = host::ImageConversion::EncodeToPNG(*Noise(512, 384));
    host::Texture2D out(1, 1);
    for (auto _ : state) benchmark::DoNotOptimize(host::ImageConversion::LoadImage(out, png));
}
BENCHMARK(BM_DecodePng512x384)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
