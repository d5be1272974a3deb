// The photo share and the photo tile, each beside a plain version of the same work: the
// share's off-screen render, crop and PNG file against the host's composite of the same
// material followed by a bare libpng encode (level 1, the sub filter) and write of the same
// band; a tile's bind (its two picture loads, the materials set up, the image shown) against
// the same two loads on the same frame schedule (a frame after each) with nothing else.
// Prints the ratios at the end.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "devserver/DevServer.h"
#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/journey/photo/PhotoTemplates.h"
#include "game/journey/photo/SnsPostUtil.h"
#include "host/assets/Addressables.h"
#include "host/engine/Application.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Graphics.h"
#include "host/graphics/Material.h"
#include "host/settings/Settings.h"
#include "host/tasks/Awaitables.h"
#include "host/tasks/WorkerPool.h"
#include "host/ui/RectTransform.h"

namespace {

using host::Color32;
namespace fs = std::filesystem;

// Gradients with noise on top, like a photo; alpha falling off towards the edges when soft.
host::TexturePtr Picture(int w, int h, unsigned seed, bool soft = false) {
    auto t = std::make_shared<host::Texture2D>(w, h);
    for (int y = 0; y < h; ++y) {
        Color32* row = t->Row(y);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int n = static_cast<int>((seed >> 16) % 41) - 20;
            auto ch = [&](int v) { return static_cast<std::uint8_t>(std::clamp(v + n, 0, 255)); };
            int a = 255;
            if (soft) a = std::clamp(std::min({x, y, w - 1 - x, h - 1 - y}) * 16, 0, 255);
            row[x] = {ch(x * 255 / w), ch(y * 255 / h), ch(128 + (x - y) / 8), static_cast<std::uint8_t>(a)};
        }
    }
    return t;
}

// The composed photo's material, as the composer leaves it: a 1024 × 768 background with
// 256 × 256 characters at the middle place.
host::MaterialPtr PhotoMaterial() {
    static const host::MaterialPtr material = [] {
        auto m = std::make_shared<host::Material>(host::Shader::Find("UI/PaintAtUV"));
        m->SetTexture("_MainTex", Picture(1024, 768, 3));
        m->SetTexture("_PaintTex", Picture(256, 256, 4, true));
        m->SetVector("_UVPosition", {Wamelo::TravelPhoto::CharacterX(50), Wamelo::TravelPhoto::YPOS_DEFAULT, 0, 0});
        return m;
    }();
    return material;
}

fs::path OutDir() {
    static const fs::path dir = [] {
        auto d = fs::temp_directory_path() / ("wamelo-bench-photo-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// ---- The share file ------------------------------------------------------------------

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng alone over the render's rows from 64 to 447, top row first.
std::vector<std::uint8_t> BareEncodeBand(const host::Texture2D& t, int y0, int rows) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(t.width()), static_cast<png_uint_32>(rows), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = y0 + rows - 1; y >= y0; --y) png_write_row(png, reinterpret_cast<png_const_bytep>(t.Row(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

void BM_ConvertToPngAndSave(benchmark::State& state) {
    const auto material = PhotoMaterial();
    const std::string path = (OutDir() / "photo.png").string();
    for (auto _ : state) Wamelo::SnsPostUtil::RenderPngAndSave(path, 512, 512, 512, 384, material);
    state.counters["KB"] = static_cast<double>(fs::file_size(path)) / 1024;
}
BENCHMARK(BM_ConvertToPngAndSave)->Unit(benchmark::kMillisecond);

void BM_ConvertToPngAndSave_CompositeAndBareLibpng(benchmark::State& state) {
    const auto material = PhotoMaterial();
    const std::string path = (OutDir() / "plain.png").string();
    for (auto _ : state) {
        host::RenderTexture target(512, 512);
        host::Graphics::Blit(*material, target);
        const auto png = BareEncodeBand(target.colorBuffer(), 64, 384);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    state.counters["KB"] = static_cast<double>(fs::file_size(path)) / 1024;
}
BENCHMARK(BM_ConvertToPngAndSave_CompositeAndBareLibpng)->Unit(benchmark::kMillisecond);

// ---- The tile's bind -----------------------------------------------------------------

// The sample catalog of a local game server, and a tile on a canvas; both pictures of the
// tile stay held throughout, so that every load in the figures is a cached one.
struct Tiles {
    std::unique_ptr<devserver::DevServer> server;
    host::Ref<Wamelo::PhotoPanel> tile;
    std::vector<host::TexturePtr> held;
    std::string background = Wamelo::AssetAddressHelper::GetPhotoAddress(101);
    std::string characters = Wamelo::AssetAddressHelper::GetCharacterImageAddress(101);
};

void Frame() {
    host::WorkerPool::WaitIdle();
    host::Engine::Instance().RunFrame();
}

template <class Op>
bool Until(const Op& op) {
    for (int i = 0; i < 20000 && !op.IsDone(); ++i) Frame();
    return op.IsDone();
}

std::unique_ptr<Tiles>& WorldSlot() {
    static std::unique_ptr<Tiles> world;
    return world;
}

Tiles& World() {
    auto& slot = WorldSlot();
    if (!slot) {
        slot = std::make_unique<Tiles>();
        Tiles* t = slot.get();
        host::Engine::ResetForTests();
        host::Settings::Override("WAMELO_PRE_SHARED_KEY", "bench-k");
        host::Settings::Override("WAMELO_SHORT_TAG", "bTag");
        host::Settings::Override("WAMELO_LONG_TAG", "bench-long-t");
        devserver::DevServerOptions options;
        options.DataDir = OutDir() / "devserver";
        options.Log = [](const std::string&) {};
        t->server = std::make_unique<devserver::DevServer>(options);
        t->server->Start();
        const std::string assetBase = t->server->BaseUrl() + "/assets";
        host::Addressables::SetInternalIdTransform([assetBase](const host::ResourceLocation& location) {
            const std::string& id = location.InternalId;
            return id.rfind("http://localhost", 0) == 0 ? assetBase + id.substr(16) : id;
        });
        auto init = host::Addressables::InitializeAsync(assetBase + "/catalog.json");
        if (!Until(init)) std::fprintf(stderr, "the catalog did not load\n");
        for (const auto& key : {t->background, t->characters}) {
            auto load = host::Addressables::LoadTextureAsync(key);
            if (Until(load) && load.status() == host::AssetOperation<host::TexturePtr>::Status::Succeeded)
                t->held.push_back(load.Result());
            else
                std::fprintf(stderr, "cannot load %s\n", key.c_str());
        }
        auto canvas = host::GameObject::Create("Canvas");
        canvas->AddComponent<host::RectTransform>();
        canvas->SetActive(false);
        t->tile = Wamelo::BuildPhotoPanel(canvas, host::Rect(0, 0, 320, 260));
        canvas->SetActive(true);
        auto photo = std::make_shared<Wamelo::PhotoData>();
        photo->ZellDestinationId = 101;
        photo->CharacterId = 101;
        photo->CharacterXpos = 50;
        t->tile->SetPhotoData(photo);
    }
    return *slot;
}

void BM_TileBind(benchmark::State& state) {
    auto& w = World();
    for (auto _ : state) {
        w.tile->SetEnabledImage(true);
        while (w.tile->TravelPhoto()->IsComposing()) Frame();
        w.tile->SetEnabledImage(false);
    }
    if (!w.tile->TravelPhoto()->Material()->GetTexture("_PaintTex")) state.SkipWithError("the photo was not composed");
}
BENCHMARK(BM_TileBind)->Unit(benchmark::kMicrosecond);

host::Task<void> TwoLoads(const Tiles& w, bool& done) {
    auto background = host::Addressables::LoadTextureAsync(w.background);
    host::TexturePtr a = co_await background;
    auto first = host::NextFrameAsync();
    co_await first;
    auto characters = host::Addressables::LoadTextureAsync(w.characters);
    host::TexturePtr b = co_await characters;
    auto second = host::NextFrameAsync();
    co_await second;
    host::Addressables::Release(a);
    host::Addressables::Release(b);
    done = true;
}

void BM_TileBind_TwoLoads(benchmark::State& state) {
    auto& w = World();
    for (auto _ : state) {
        bool done = false;
        auto task = TwoLoads(w, done);
        while (!done) Frame();
    }
}
BENCHMARK(BM_TileBind_TwoLoads)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    host::Application::SetPersistentDataPath(OutDir().string());
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    struct Pair {
        const char* figure;
        const char* baseline;
        double target;
    };
    for (const Pair& p : {Pair{"BM_ConvertToPngAndSave", "BM_ConvertToPngAndSave_CompositeAndBareLibpng", 1.3},
                          Pair{"BM_TileBind", "BM_TileBind_TwoLoads", 1.2}}) {
        const auto found = reporter.Ratio(p.figure, p.baseline);
        if (!found) continue;
        std::printf("%-24s / %-46s %5.2f  (target %.1f) %s\n", p.figure, p.baseline, *found, p.target,
                    *found <= p.target ? "met" : "NOT MET");
    }
    benchmark::Shutdown();
    if (WorldSlot()) {
        host::Engine::ResetForTests();
        WorldSlot().reset();
    }
    std::error_code ignored;
    fs::remove_all(OutDir(), ignored);
    return 0;
}
