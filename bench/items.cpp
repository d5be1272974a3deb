// The inventory's home list opened on 2,000 owned accessories (the cells built by the list
// loader from the player's rows joined with a 2,000-record master list, their counts, and
// their icons pooled from the local game server's sample catalog), beside a plain version
// of the same screen written in this file: 2,000 copies of the same cell template given the
// same, already loaded sprites and counts. Both run the frames until every cell shows its
// icon. Prints the ratio at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "devserver/DevServer.h"
#include "devserver/sample/SampleMasterData.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/items/ItemListLoader.h"
#include "game/items/ItemPanel.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Application.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace {

namespace fs = std::filesystem;
namespace Model = Wamelo::OpenApi::Model;
using Wamelo::APIHelper;

// Sets the size of the master list, the number of owned rows and the number of plain copies alike,
// so both benchmarks put up the same number of cells.
constexpr int kCells = 2000;
// The sample catalog pictures accessories 1 to 4; the player's rows take them in turn.
constexpr int kPictured = 4;

// The directory is made on the first call and the same path is returned afterwards. The process id
// in its name keeps two runs at once out of each other's files, and main removes the whole tree at
// the end.
fs::path OutDir() {
    static const fs::path dir = [] {
        auto d = fs::temp_directory_path() / ("wamelo-bench-items-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

using bench::Frame;
using bench::FramesUntil;

// Everything both benchmarks share. The loader serves the measured list; the template and icons
// serve the plain copies, which therefore pay for no loading inside their timed loop.
struct World {
    std::unique_ptr<devserver::DevServer> server;
    host::Ref<host::GameObject> parent;
    std::unique_ptr<Wamelo::ItemListLoader> loader;
    host::Ref<Wamelo::ItemPanel> cellTemplate;
    std::vector<host::SpritePtr> icons;
    host::Ref<host::GameObject> iconOwner;
};

// Kept apart from TheWorld so that main can ask whether a world exists without building one: a
// filter that runs neither benchmark leaves the slot null.
std::unique_ptr<World>& WorldSlot() {
    static std::unique_ptr<World> world;
    return world;
}

// Builds the world on the first call and returns the same one afterwards, so whichever benchmark
// runs first triggers the setup, before its timed loop starts. A failed load is reported on stderr
// and the setup carries on.
World& TheWorld() {
    auto& slot = WorldSlot();
    if (slot) return *slot;
    slot = std::make_unique<World>();
    World& w = *slot;
    // Must come before any object is created here, since the parent, template and icon owner have
    // to live in the engine that the benchmarks then run.
    host::Engine::ResetForTests();
    w.server = bench::StartDevServer(OutDir() / "devserver");
    if (!bench::LoadCatalog(*w.server)) std::fprintf(stderr, "the catalog did not load\n");
    Wamelo::ItemPanel::RegisterTemplate();

    // A master list of 2,000 accessories (the sample's four first), and 2,000 owned rows.
    auto master = std::make_shared<Model::MasterData>(devserver::sample::BuildMasterData(2));
    // Copies the list but not its rows: the sample's records stay shared with the master, while
    // appending touches only this new list until SetAccessory installs it.
    auto accessories = std::make_shared<std::vector<std::shared_ptr<Model::Accessory>>>(*master->Accessory());
    const auto first = accessories->front();
    // Ids continue from the sample's last position: with four sample rows, 5 to 2,000 are added,
    // 1,996 in all.
    for (int id = static_cast<int>(accessories->size()) + 1; id <= kCells; ++id) {
        auto row = std::make_shared<Model::Accessory>(*first);
        row->SetId(id);
        // Display order runs against the ids: id 5 gets 1,995 and id 2,000 gets 0, so the added
        // rows are not already in ascending display order.
        row->SetDisplayOrder(kCells - id);
        accessories->push_back(row);
    }
    master->SetAccessory(accessories);
    Wamelo::WameloMasterData::Init(master);
    APIHelper::IniDictionaries();
    auto set = std::make_shared<Model::UserDataSet>();
    auto owned = std::make_shared<std::vector<std::shared_ptr<Model::UserAccessory>>>();
    for (int i = 0; i < kCells; ++i)
        owned->push_back(std::make_shared<Model::UserAccessory>(1 + i % kPictured, 1));
    set->SetUserAccessory(owned);
    Wamelo::APIServer::SetUserDataSet(set);
    Wamelo::APIItemManager::SetUserdataInit();
    Wamelo::MiniInteriorManager::miniInteriorList.clear();

    w.parent = host::GameObject::Create("Cells");
    w.parent->AddComponent<host::RectTransform>();
    w.loader = std::make_unique<Wamelo::ItemListLoader>();

    // The baseline's template and its sprites, loaded once and held.
    auto loading = Wamelo::ResourceLoader::LoadPartsTemplate<Wamelo::ItemPanel>(
        Wamelo::ResourceLoader::Section::Inventory);
    FramesUntil([&] { return loading.IsCompleted(); });
    // The result is read only after success; otherwise the template stays null and the check below
    // reports it.
    if (loading.IsCompletedSuccessfully()) w.cellTemplate = loading.Result();
    w.iconOwner = host::GameObject::Create("Icons");
    for (int id = 1; id <= kPictured; ++id) {
        auto icon = Wamelo::ResourceLoader::LoadSpriteIcon(APIHelper::ItemCategory::Accessory, id,
                                                           host::Ref<host::Object>(w.iconOwner));
        FramesUntil([&] { return icon.IsCompleted(); });
        // A failed icon still takes its place as null, so index id - 1 keeps matching accessory
        // id.
        w.icons.push_back(icon.IsCompletedSuccessfully() ? icon.Result() : nullptr);
    }
    if (!w.cellTemplate || w.icons.back() == nullptr)
        std::fprintf(stderr, "the cell template or icons did not load\n");
    return w;
}

// Times one opening, from the request to the last icon. The list is taken down again in each
// iteration with the clock stopped, so the next one starts a new load.
void BM_OpenHomeAccessories(benchmark::State& state) {
    World& w = TheWorld();
    std::size_t cells = 0;
    for (auto _ : state) {
        auto load = w.loader->LoadItemsSort(APIHelper::ItemCategory::Accessory, w.parent, nullptr);
        FramesUntil([&] {
            // The panels are examined only once the load has finished; before that, a list still
            // empty would pass the loop below and end the wait early.
            if (!load.IsCompleted()) return false;
            for (const auto& cell : w.loader->ItemPanels())
                if (cell && !cell->IsLoaded()) return false;
            return true;
        });
        // Counted before the list is disabled, for the check after the loop, which turns a short
        // list into an error instead of a flatteringly quick time.
        cells = w.loader->ItemPanels().size();
        state.PauseTiming();
        w.loader->DisableItemList();
        Frame();
        state.ResumeTiming();
    }
    if (cells != static_cast<std::size_t>(kCells))
        state.SkipWithError("the list did not show every accessory");
}
// Wall time is used so that waiting on work outside this thread counts too. It also adds
// "/real_time" to the benchmark's name, which main's lookups depend on.
BENCHMARK(BM_OpenHomeAccessories)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenHomeAccessories_PlainCopies(benchmark::State& state) {
    World& w = TheWorld();
    std::vector<host::Ref<Wamelo::ItemPanel>> copies;
    copies.reserve(kCells);
    for (auto _ : state) {
        for (int i = 0; i < kCells; ++i) {
            auto cell = host::Instantiate(w.cellTemplate, w.parent);
            // Index i % 4 picks the same picture as owned row i, whose id is 1 + i % 4: i = 5
            // gives index 1, accessory 2.
            cell->_itemImage->SetSprite(w.icons[static_cast<std::size_t>(i % kPictured)]);
            cell->_itemImage->SetEnabled(true);
            cell->_countText->SetText("\u00D7" + std::to_string(1));
            copies.push_back(cell);
        }
        // The list's cells show their icons a frame after they arrive.
        Frame();
        Frame();
        state.PauseTiming();
        for (const auto& cell : copies)
            if (cell) host::Destroy(cell->GameObjectRef());
        // Drops the references but keeps the reserved capacity, so no later iteration pays for
        // growing the vector.
        copies.clear();
        Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHomeAccessories_PlainCopies)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    const int status = bench::RunBenchmarks(
        argc, argv, [] { host::Application::SetPersistentDataPath(OutDir().string()); },
        [](const bench::RatioReporter& reporter) {
            bench::PrintRatios(reporter,
                               {{"BM_OpenHomeAccessories", "BM_OpenHomeAccessories_PlainCopies", 1.5}},
                               {.figureWidth = 34, .baselineWidth = 46, .runSuffix = "/real_time"});
            // Two frames at sixty a second.
            const auto open = reporter.Seconds("BM_OpenHomeAccessories/real_time");
            bench::PrintFigure("opening the home accessories list, ms",
                               open ? std::optional<double>(*open * 1e3) : std::nullopt, 33.3,
                               bench::Bound::AtMost, 1);
        });
    if (status != 0) return status;
    if (WorldSlot()) {
        // The loader goes first, then the engine's objects, and the server and remaining
        // references last, all before static destruction begins.
        WorldSlot()->loader.reset();
        host::Engine::ResetForTests();
        WorldSlot().reset();
    }
    std::error_code ignored;
    // The error_code overload does not throw, so a failed clean-up cannot change the exit status.
    fs::remove_all(OutDir(), ignored);
    return 0;
}
