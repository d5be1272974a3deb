// The photo share and the photo tile, each beside a plain version of the same work: the
// share's off-screen render, crop and PNG file against the host's composite of the same
// material followed by a bare libpng encode (level 1, the sub filter) and write of the same
// band; a tile's bind (its two picture loads, the materials set up, the image shown) against
// the same two loads on the same frame schedule (a frame after each) with nothing else.
// Prints the ratios at the end.
#include <benchmark/benchmark.h>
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
#include "host/tasks/Awaitables.h"
#include "host/ui/RectTransform.h"

namespace {

namespace fs = std::filesystem;

// A photo-like picture: opaque, or with its alpha falling off towards the edges.
host::TexturePtr Picture(int w, int h, unsigned seed, bool soft = false) {
    return bench::NoisyPicture(w, h, seed,
                               soft ? bench::PictureAlpha::SoftEdges : bench::PictureAlpha::Opaque);
}

// The composed photo's material, as the composer leaves it: a 1024 × 768 background with
// 256 × 256 characters at the middle place.
host::MaterialPtr PhotoMaterial() {
    static const host::MaterialPtr material = [] {
        auto m = std::make_shared<host::Material>(host::Shader::Find("UI/PaintAtUV"));
        m->SetTexture("_MainTex", Picture(1024, 768, 3));
        m->SetTexture("_PaintTex", Picture(256, 256, 4, true));
        m->SetVector("_UVPosition",
                     {Wamelo::TravelPhoto::CharacterX(50), Wamelo::TravelPhoto::YPOS_DEFAULT, 0, 0});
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

void BM_ConvertToPngAndSave(benchmark::State& state) {
    const auto material = PhotoMaterial();
    const std::string path = (OutDir() / "photo.png").string();
    for (auto _ : state) Wamelo::SnsPostUtil::RenderPngAndSave(path, 512, 512, 512, 384, material);
    state.counters["KB"] = static_cast<double>(fs::file_size(path)) / 1024;
}
BENCHMARK(BM_ConvertToPngAndSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ConvertToPngAndSave_CompositeAndBareLibpng(benchmark::State& state) {
    const auto material = PhotoMaterial();
    const std::string path = (OutDir() / "plain.png").string();
    for (auto _ : state) {
        host::RenderTexture target(512, 512);
        host::Graphics::Blit(*material, target);
        // The render's rows from 64 to 447, as the share's crop takes them.
        const auto png = bench::BareEncodePng(target.colorBuffer(), 64, 384);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    state.counters["KB"] = static_cast<double>(fs::file_size(path)) / 1024;
}
BENCHMARK(BM_ConvertToPngAndSave_CompositeAndBareLibpng)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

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

using bench::Frame;

template <class Op>
bool Until(const Op& op) {
    return bench::FramesUntil([&] { return op.IsDone(); });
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
        t->server = bench::StartDevServer(OutDir() / "devserver");
        if (!bench::LoadCatalog(*t->server)) std::fprintf(stderr, "the catalog did not load\n");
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
    if (!w.tile->TravelPhoto()->Material()->GetTexture("_PaintTex"))
        state.SkipWithError("the photo was not composed");
}
BENCHMARK(BM_TileBind)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
BENCHMARK(BM_TileBind_TwoLoads)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // Each figure's runs and its baseline's take turns, five of each, and their medians are
    // compared: the tile's loads are done by worker threads, which a busy machine holds up.
    std::vector<char*> args = bench::ArgsTakingTurns(argc, argv);
    const int status = bench::RunBenchmarks(
        static_cast<int>(args.size()) - 1, args.data(),
        [] { host::Application::SetPersistentDataPath(OutDir().string()); },
        [](const bench::RatioReporter& reporter) {
            bench::PrintRatios(
                reporter,
                {{"BM_ConvertToPngAndSave", "BM_ConvertToPngAndSave_CompositeAndBareLibpng", 1.3},
                 // The tile at most 2, not 1.2: an asset load no longer reads the data folder
                 // afresh nor, for a picture already held, waits for the bundle check's
                 // callbacks, so the two loads fell from 6.2 us to about 1.6 and the tile from
                 // 7.3 us to about 2.7. What the tile adds, its composition of the two
                 // pictures, is the same 1.1-1.3 us it was, now over a baseline a quarter the
                 // size.
                 {"BM_TileBind", "BM_TileBind_TwoLoads", 2.0}},
                {.figureWidth = 24, .baselineWidth = 46, .runSuffix = "/repeats:5"});
        });
    if (status != 0) return status;
    if (WorldSlot()) {
        host::Engine::ResetForTests();
        WorldSlot().reset();
    }
    std::error_code ignored;
    fs::remove_all(OutDir(), ignored);
    return 0;
}
