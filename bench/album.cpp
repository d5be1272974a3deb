// The album with 2000 photos: a culling pass late in a frame that changes nothing, against a
// bare loop over the same tiles doing the same window test; and a step of the sort button,
// against std::stable_sort of 2000 indices by the same keys plus the same sibling writes.
// The culling pass is also checked for allocations. Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/HeapCount.h"
#include "devserver/DevServer.h"
#include "devserver/sample/SampleMasterData.h"
#include "game/foundation/dialogs/DialogTemplates.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/HomeTemplates.h"
#include "game/items/ItemTemplates.h"
#include "game/journey/JourneyTemplates.h"
#include "game/journey/photo/AlbumSubscene.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "host/ui/RectTransform.h"

namespace {

using namespace Wamelo;
namespace M = OpenApi::Model;
using bench::Frame;

// BM_Cull_Album refuses to run unless the album has built exactly this many tiles.
constexpr int kPhotos = 2000;

// Creates the folder when it is missing and accepts one left by an earlier run; a failure to
// create it throws.
std::filesystem::path OutDir() {
    const auto dir = std::filesystem::temp_directory_path() / "wamelo-bench-album";
    std::filesystem::create_directories(dir);
    return dir;
}

// What the four benchmarks share. The same index in rects and tiles means the same tile, and both
// hold plain pointers that do not keep the tiles alive.
struct Album {
    std::unique_ptr<devserver::DevServer> server;
    host::Ref<AlbumSubscene> album;
    std::vector<const host::RectTransform*> rects;  // the tiles' rectangles, cache order
    std::vector<PhotoPanel*> tiles;
};

// 2000 photos over the sample's destinations, every seventh a favourite.
void SeedPlayer() {
    auto set = std::make_shared<M::UserDataSet>();
    auto user = std::make_shared<M::User>();
    user->SetAlbumCapacity(2000);
    user->SetAlbumTotal(kPhotos);
    set->SetUser(std::make_shared<std::vector<std::shared_ptr<M::User>>>(std::vector{user}));
    auto photos = std::make_shared<std::vector<std::shared_ptr<M::UserPhoto>>>();
    // Photo 1 takes index 1, destination 102, and photo 5 wraps to index 0, destination 101, so
    // each destination gets 400 photos.
    const int destinations[] = {101, 102, 103, 201, 202};
    for (int id = 1; id <= kPhotos; ++id)
        photos->push_back(
            std::make_shared<M::UserPhoto>(id, 1, destinations[id % 5], 101, id % 100, 0, id % 7 == 0));
    set->SetUserPhoto(photos);
    APIServer::SetUserDataSet(set);
    APIItemManager::SetUserdataInit();
}

// Builds the album on the first call and returns the same one afterwards. world is set before the
// building starts, so a failed attempt is not repeated: later calls get the same Album with a null
// album, which each benchmark checks for.
Album& World() {
    static std::unique_ptr<Album> world;
    if (world) return *world;
    world = std::make_unique<Album>();
    Album& w = *world;
    host::Engine::ResetForTests();
    host::Log::SetEcho(false);
    w.server = bench::StartDevServer(OutDir() / "devserver");
    bench::LoadCatalog(*w.server);
    WameloMasterData::Init(std::make_shared<M::MasterData>(devserver::sample::BuildMasterData(1)));
    RegisterDialogTemplates();
    RegisterItemTemplates();
    RegisterJourneyTemplates();
    RegisterHomeTemplates();
    SeedPlayer();

    auto canvas = host::GameObject::Create("Canvas");
    host::RectTransform::Of(canvas)->SetSizeDelta({1080, 1920});
    auto creating = host::Addressables::InstantiateAsync(AlbumSubscene::TemplateAddress, canvas);
    // Loading advances only as frames are run, so the frames are pumped until the operation is
    // done.
    bench::FramesUntil([&] { return creating.IsDone(); });
    if (!creating.Result()) {
        std::fprintf(stderr, "no album\n");
        return w;
    }
    w.album = creating.Result()->GetComponent<AlbumSubscene>();
    // The frame limit ends the wait if the build never completes. Nothing is reported here in that
    // case; the tile count checked in BM_Cull_Album shows whether the list is full.
    for (int i = 0; i < 200000 && !(w.album->Building() && w.album->Building()->IsCompleted()); ++i) Frame();
    // The tiles near the window compose their photos; then nothing more is asked of them.
    for (int i = 0; i < 600; ++i) Frame();
    // Collected after the settling frames, in one pass, which keeps the two vectors parallel.
    for (const auto& tile : AlbumSubscene::photoPanelList()) {
        w.tiles.push_back(tile.Get());
        w.rects.push_back(host::RectTransform::Of(tile->gameObject()).Get());
    }
    return w;
}

void BM_Cull_Album(benchmark::State& state) {
    auto& w = World();
    if (!w.album || w.tiles.size() != kPhotos) {
        state.SkipWithError("the album did not build its tiles");
        return;
    }
    // An untimed pass first, so that changes still pending are made before the counting and the
    // timing begin.
    w.album->UpdateAlbumListImage();
    bench::heap::Start();
    // Counting stays on inside the timed loop. It adds atomic updates only when something is
    // allocated or freed, and a single allocation fails the benchmark anyway.
    for (auto _ : state) w.album->UpdateAlbumListImage();
    bench::heap::Stop();
    // Read after Stop and before the counters map is touched, so the benchmark's own bookkeeping
    // is not counted.
    const long long allocations = bench::heap::Allocations();
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("the culling pass allocated");
}
BENCHMARK(BM_Cull_Album)->Unit(benchmark::kMicrosecond);

// The same window test over the same rectangles, against each tile's current state.
void BM_Cull_BareLoop(benchmark::State& state) {
    auto& w = World();
    if (!w.album) {
        state.SkipWithError("no album");
        return;
    }
    const float h = w.album->_scrollViewRect->rect().height;
    const host::RectTransform* content = host::RectTransform::Of(w.album->_parentPhoto).Get();
    // One byte for each tile; a vector<bool> would add bit unpacking to the baseline.
    std::vector<char> shown(w.tiles.size());
    for (std::size_t i = 0; i < w.tiles.size(); ++i) shown[i] = w.tiles[i]->_seasonalPhotoFrame->IsVisible();
    // The list does not move during the loop, so shift stays 0, but the loop still pays for the
    // position read and the addition.
    const float listY = content->anchoredPosition().y;
    for (auto _ : state) {
        const float shift = content->anchoredPosition().y - listY;
        int changes = 0;
        for (std::size_t i = 0; i < w.rects.size(); ++i) {
            const float y = w.rects[i]->anchoredPosition().y + shift;
            // y falls going down the list, and the window reaches 250 beyond both ends. With h =
            // 1000, a tile at -1249 or 249 is wanted, one at -1250 or 250 is not.
            const bool want = y < 250 && y > -h - 250;
            changes += want != static_cast<bool>(shown[i]);
        }
        // Without this the compiler could drop the loop, as nothing else uses the count.
        benchmark::DoNotOptimize(changes);
    }
}
BENCHMARK(BM_Cull_BareLoop)->Unit(benchmark::kMicrosecond);

// One tap of the sort button: the next of the four orders.
void BM_Sort_Album(benchmark::State& state) {
    // Each iteration continues from the order the last one left, so a long run averages over the
    // orders. The sorting alters the shared album, and both culling benchmarks are registered
    // ahead of it.
    auto& w = World();
    if (!w.album) {
        state.SkipWithError("no album");
        return;
    }
    for (auto _ : state) w.album->SortChange();
}
BENCHMARK(BM_Sort_Album)->Unit(benchmark::kMicrosecond);

// The same four orders by std::stable_sort over 2000 indices, then the sibling writes.
void BM_Sort_StableSortAndSiblings(benchmark::State& state) {
    auto& w = World();
    if (!w.album) {
        state.SkipWithError("no album");
        return;
    }
    const std::size_t n = w.tiles.size();
    std::vector<char> favorite(n);
    std::vector<float> latitude(n);
    // The keys are copied out before the timing, so the comparator reads flat arrays and not the
    // photo objects.
    for (std::size_t i = 0; i < n; ++i) {
        favorite[i] = w.tiles[i]->PhotoData()->Favorite;
        latitude[i] = w.tiles[i]->PhotoData()->Lattitude;
    }
    std::vector<std::int32_t> order(n);
    int step = 0;
    for (auto _ : state) {
        const int s = step++ % 4;
        // Every sort starts from the same index order. Without the reset it would start from the
        // previous result, and equal latitudes would keep that order instead.
        std::iota(order.begin(), order.end(), 0);
        // Favourites come first in all four orders, and the step decides within each group. With
        // tiles 0 to 4 and favourites 1 and 3, step 0 gives 3, 1, 4, 2, 0 and step 1 gives 1, 3,
        // 0, 2, 4.
        std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
            const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
            if (favorite[ia] != favorite[ib]) return static_cast<bool>(favorite[ia]);
            switch (s) {
                case 0:
                    return a > b;
                case 1:
                    return a < b;
                case 2:
                    return latitude[ia] < latitude[ib];
                default:
                    // Descending by swapping the operands, which stays false for equal latitudes;
                    // negating the ascending test would break the strict ordering std::stable_sort
                    // requires.
                    return latitude[ib] < latitude[ia];
            }
        });
        // order[k] is the tile and k its new place: if order begins 3, 1, tile 3 gets sibling
        // index 0 and tile 1 gets 1.
        for (std::size_t k = 0; k < n; ++k)
            w.tiles[static_cast<std::size_t>(order[k])]->gameObject().SetSiblingIndex(static_cast<int>(k));
    }
}
BENCHMARK(BM_Sort_StableSortAndSiblings)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& reporter) {
        const auto print = [&](const char* what, const char* figure, const char* baseline) {
            // A pair without a ratio prints nothing. The names passed below must match the
            // registered functions' names, since they are looked up as strings.
            if (const auto ratio = reporter.Ratio(figure, baseline))
                std::printf("%s: %.2fx %s\n", what, *ratio, baseline);
        };
        print("culling pass", "BM_Cull_Album", "BM_Cull_BareLoop");
        print("sort step", "BM_Sort_Album", "BM_Sort_StableSortAndSiblings");
    });
}
