// The room editor's placement engine on the authored 965-tile layout, each figure beside a
// plain version of the same work written in this file: a drag step of a 2 x 2 accessory
// against a bare loop that finds the nearest fitting tile and makes four hash lookups (with
// the linear searches of one lookup pass per footprint cell printed beside them), and a
// first-spot search in a full room against a bare pass over the preference table and the
// list (through the tile handles, and over flat arrays for comparison). Also counts the
// heap allocations of the engine's frame step while an accessory is dragged over one spot.
// Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <unordered_map>
#include <vector>

#include "BenchSupport.h"
#include "HeapCount.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/editor/GridManager.h"
#include "game/home/editor/HomeDecoEditData.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/home/editor/RoomLayout.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/input/Input.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"

namespace {

using namespace Wamelo;
using V = host::Vector2;

struct Room {
    host::Ref<GridManager> manager;
    host::Ref<MiniInteriorController> accessory;
    host::Ref<host::GameObject> activeRoot;
};

Room& TheRoom() {
    static Room room = [] {
        host::Engine::ResetForTests();
        host::Screen::SetResolution(1080, 1920);
        auto canvas = host::GameObject::Create("Canvas");
        canvas->AddComponent<host::Canvas>();
        const host::Rect full{0, 0, 1080, 1920};
        Room r;
        auto object = host::GameObject::Create("GridManager");
        r.manager = object->AddComponent<GridManager>();
        r.manager->m_wallGridParent = host::CreateAt(canvas, "WallGrid", full);
        r.manager->m_floorGridParent = host::CreateAt(canvas, "FloorGrid", full);
        r.manager->m_furnitureOnGridParent = host::CreateAt(canvas, "TopGrid", full);
        r.activeRoot = host::CreateAt(canvas, "Active", full);
        MiniInteriorManager::SetRoot(host::CreateAt(canvas, "L0", full), host::CreateAt(canvas, "L1", full),
                                     host::CreateAt(canvas, "W", full), r.activeRoot,
                                     host::CreateAt(canvas, "T", full));
        r.manager->m_gridDatas = RoomLayout::Create(RoomLayout::CreateTileTemplate(canvas));
        r.manager->GridCreate();
        auto a = host::CreateAt(r.activeRoot, "Accessory", {0, 0, 100, 100});
        r.accessory = a->AddComponent<MiniInteriorController>();
        r.accessory->m_gridType = GridType::Floor;
        r.accessory->sizeX = 2;
        r.accessory->sizeY = 2;
        MiniInteriorManager::SetMiniInteriorList(r.accessory);
        r.manager->SetMiniInteriorObj(r.accessory);
        return r;
    }();
    return room;
}

// Two probe points over floor tiles the drag alternates between.
std::array<V, 2> DragPoints() {
    Room& r = TheRoom();
    return {r.manager->GetTargetTile(276)->Position(), r.manager->GetTargetTile(200)->Position()};
}

void BM_DragStep2x2(benchmark::State& state) {
    Room& r = TheRoom();
    const auto points = DragPoints();
    int i = 0;
    for (auto _ : state) {
        const V p = r.manager->OperationMiniInterior(points[i & 1] + V{0, 20}, false, 2, 2);
        benchmark::DoNotOptimize(p);
        ++i;
    }
}
BENCHMARK(BM_DragStep2x2);

// The plain version: tile facts in flat arrays, the nearest fitting tile within the radius,
// then four lookups of (grid type, x, y) in a hash map.
struct Flat {
    std::vector<V> pos;
    std::vector<int> type, x, y, status;
    std::unordered_map<std::uint64_t, int> cells;
    static std::uint64_t Key(int t, int x, int y) {
        return (static_cast<std::uint64_t>(t) << 40) ^ (static_cast<std::uint64_t>(x) << 20) ^
               static_cast<std::uint64_t>(y);
    }
};
const Flat& TheFlat() {
    static Flat f = [] {
        Flat flat;
        for (const auto& t : TheRoom().manager->m_gridTiles) {
            flat.pos.push_back(t->Position());
            flat.type.push_back(static_cast<int>(t->GridTileType()));
            flat.x.push_back(t->IndexX());
            flat.y.push_back(t->IndexY());
            flat.status.push_back(static_cast<int>(t->gridStatus()));
            flat.cells.emplace(Flat::Key(flat.type.back(), flat.x.back(), flat.y.back()),
                               static_cast<int>(flat.pos.size()) - 1);
        }
        return flat;
    }();
    return f;
}

void BM_DragStep2x2_Bare(benchmark::State& state) {
    const Flat& f = TheFlat();
    const auto points = DragPoints();
    int i = 0;
    for (auto _ : state) {
        const V p = points[i & 1];
        int best = -1;
        float bestD = std::numeric_limits<float>::infinity();
        for (std::size_t k = 0; k < f.pos.size(); ++k) {
            if (f.type[k] != 4 && f.type[k] != 5) continue;
            const V d = f.pos[k] - p;
            const float dd = d.x * d.x + d.y * d.y;
            if (dd < 1500 && dd < bestD) {
                bestD = dd;
                best = static_cast<int>(k);
            }
        }
        int free = 0;
        if (best >= 0)
            for (int a = 0; a < 2; ++a)
                for (int b = 0; b < 2; ++b) {
                    const auto it = f.cells.find(Flat::Key(f.type[best], f.x[best] + a, f.y[best] + b));
                    if (it != f.cells.end() && f.status[it->second] == 1) ++free;
                }
        benchmark::DoNotOptimize(free);
        ++i;
    }
}
BENCHMARK(BM_DragStep2x2_Bare);

// A drag step as the linear searches would make it: the snapping pass and one pass over the
// tile list per footprint cell.
void BM_DragStep2x2_LinearSearches(benchmark::State& state) {
    Room& r = TheRoom();
    const auto points = DragPoints();
    const auto& tiles = r.manager->m_gridTiles;
    int i = 0;
    for (auto _ : state) {
        const int anchor = r.manager->IsTargetOnGridTile(points[i & 1]);
        int free = 0;
        if (anchor >= 0) {
            const Tile& t = *tiles[static_cast<std::size_t>(anchor)];
            for (int a = 0; a < 2; ++a)
                for (int b = 0; b < 2; ++b)
                    for (const auto& cell : tiles)
                        if (cell->GridTileType() == t.GridTileType() && cell->IndexX() == t.IndexX() + a &&
                            cell->IndexY() == t.IndexY() + b && cell->gridStatus() == GridStatus::Active) {
                            cell->OnPointActive();
                            ++free;
                            break;
                        }
        }
        benchmark::DoNotOptimize(free);
        ++i;
    }
}
BENCHMARK(BM_DragStep2x2_LinearSearches);

// A room whose floor is taken everywhere: the first-spot search for a 2 x 1 floor
// accessory fails.
void FillFloors(bool full) {
    for (const auto& t : TheRoom().manager->m_gridTiles)
        if (IsFloorTile(t->GridTileType()))
            t->SetGridStatus(full ? GridStatus::Inactive : GridStatus::Active);
}

void BM_FirstSpotFails(benchmark::State& state) {
    Room& r = TheRoom();
    FillFloors(true);
    for (auto _ : state) benchmark::DoNotOptimize(r.manager->TemporaryMiniInterior(2, 1, GridType::Floor));
    FillFloors(false);
}
BENCHMARK(BM_FirstSpotFails);

void BM_FirstSpotFails_Bare(benchmark::State& state) {
    FillFloors(true);
    Flat f = TheFlat();
    for (std::size_t k = 0; k < f.status.size(); ++k)
        if (f.type[k] == 4 || f.type[k] == 5) f.status[k] = 2;
    FillFloors(false);
    const int n = static_cast<int>(f.status.size());
    for (auto _ : state) {
        int found = -1;
        for (int i = 0; i < n && found < 0; ++i) {
            const int c =
                i < GridManager::kTableSize ? GridManager::setTargetIndex[static_cast<std::size_t>(i)] : i;
            if (c >= n) continue;
            if ((f.type[static_cast<std::size_t>(c)] == 4 || f.type[static_cast<std::size_t>(c)] == 5) &&
                f.status[static_cast<std::size_t>(c)] == 1)
                found = c;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FirstSpotFails_Bare);

// The same pass over the engine's own tile list: each candidate's grid type and status read
// through its handle.
void BM_FirstSpotFails_BareList(benchmark::State& state) {
    Room& r = TheRoom();
    FillFloors(true);
    const auto& tiles = r.manager->m_gridTiles;
    const int n = static_cast<int>(tiles.size());
    for (auto _ : state) {
        int found = -1;
        for (int i = 0; i < n && found < 0; ++i) {
            const int c =
                i < GridManager::kTableSize ? GridManager::setTargetIndex[static_cast<std::size_t>(i)] : i;
            if (c >= n) continue;
            const Tile* t = tiles[static_cast<std::size_t>(c)].Get();
            if (t != nullptr && IsFloorTile(t->GridTileType()) && t->gridStatus() == GridStatus::Active)
                found = c;
        }
        benchmark::DoNotOptimize(found);
    }
    FillFloors(false);
}
BENCHMARK(BM_FirstSpotFails_BareList);

// Heap allocations of the engine's frame step over frames in which a finger drags the
// accessory.
long long DragFrameAllocations(int frames, float step) {
    Room& r = TheRoom();
    auto& board = DecoDataRepository::Instance();
    board.isNewMiniInterior = false;
    board.homeDecoMode = HomeDecoMode::Moving;
    r.accessory->gridIndexId = 276;
    host::RectTransform::Of(r.accessory->gameObject())
        ->SetPosition(r.manager->GetTargetTile(276)->Position());
    r.manager->Update();  // move mode starts
    host::Input::QueueTouchDown(0, {900, 1800});
    host::Input::Tick();
    // The finger has been down long enough: the accessory follows it.
    HomeDecoEditData::isScreenDrag = true;
    // One frame to light the first spot's tiles.
    host::Input::QueueTouchMove(0, {901, 1800});
    host::Input::Tick();
    r.manager->Update();
    const V start = host::RectTransform::Of(r.accessory->gameObject())->position();
    long long total = 0;
    for (int i = 0; i < frames; ++i) {
        host::Input::QueueTouchMove(0, {900.0f + static_cast<float>(i % 2) * step, 1800});
        host::Input::Tick();
        bench::heap::Start();
        r.manager->Update();
        bench::heap::Stop();
        total += bench::heap::Allocations();
    }
    const V moved = host::RectTransform::Of(r.accessory->gameObject())->position();
    if (moved.x == start.x) std::printf("the accessory did not follow the finger\n");
    host::Input::QueueTouchUp(0);
    host::Input::Tick();
    r.manager->Update();
    host::Input::Tick();
    r.manager->Update();
    board.homeDecoMode = HomeDecoMode::View;
    r.manager->Update();
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    long long overOneSpot = 0;
    return bench::RunBenchmarks(
        argc, argv,
        [&] {
            (void)TheRoom();
            (void)TheFlat();
            overOneSpot = DragFrameAllocations(100, 2);
        },
        [&](const bench::RatioReporter& reporter) {
            bench::PrintRatios(reporter,
                               {{"BM_DragStep2x2", "BM_DragStep2x2_Bare", 2.0},
                                {"BM_DragStep2x2_LinearSearches", "BM_DragStep2x2_Bare"},
                                {"BM_FirstSpotFails", "BM_FirstSpotFails_BareList", 2.0},
                                {"BM_FirstSpotFails", "BM_FirstSpotFails_Bare"}},
                               {.figureWidth = 32, .baselineWidth = 24, .ratioWidth = 6});
            std::printf("heap allocations in 100 drag frames of the engine over one spot: %lld\n",
                        overOneSpot);
        });
}
