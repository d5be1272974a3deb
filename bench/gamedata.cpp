// The master data holder and the client's copy of the player data, each beside a bare loop over
// the same data in the same run: message texts against a plain hash map lookup, the install of a
// master data document of about 20 MB with its seven lookup tables against loops that fill the
// same maps, and the merge of a diff updating 1,000 rows of a 2,000-row copy against a loop that
// finds and writes the same rows. Prints the time ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "bench/BenchSupport.h"
#include "game/api/model/MasterData.h"
#include "game/api/model/UserDataSet.h"
#include "game/api/model/records/Json.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Log.h"

namespace {

using namespace Wamelo;
namespace M = Wamelo::OpenApi::Model;

// The list shape the model's setters and getters share: a shared list of shared rows, so Fill can
// store a row in a map by copying a pointer and not the record.
template <class R>
using Rows = std::shared_ptr<std::vector<std::shared_ptr<R>>>;

// Builds a list by calling make(0) to make(count - 1) in order, so a row's index can serve as its
// id. A count of 0 gives an empty list, not a null one.
template <class R, class Maker>
Rows<R> Make(int count, Maker make) {
    auto rows = std::make_shared<std::vector<std::shared_ptr<R>>>();
    rows->reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) rows->push_back(std::make_shared<R>(make(i)));
    return rows;
}

// Builds a repeatable text: the same seed and word count give the same string in every run, so
// both sides of a pair work on equal data. Text(0, 2) steps x to 12345, whose upper half is 0,
// then to 3554416254, whose upper half is 54236, or 12 modulo 16: words 0 and 12, "東京桜".
std::string Text(int seed, int words) {
    static const char* const kWords[] = {"東京",     "タワー", "の",     "置物",   "ふわふわ", "旅",
                                         "おみやげ", "京都",   "抹茶",   "ランプ", "木製",     "テーブル",
                                         "桜",       "温泉",   "富士山", "海"};
    std::string s;
    // Unsigned, because the multiplication below is meant to wrap; in a signed int that overflow
    // would be undefined.
    unsigned x = static_cast<unsigned>(seed);
    for (int i = 0; i < words; ++i) {
        x = x * 1103515245u + 12345u;
        // Drops the low 16 bits before choosing, since the lowest bits of such a generator repeat
        // after a few steps: the low four have a period of 16.
        s += kWords[(x >> 16) % 16];
        // Adds a backslash and an 'n', two characters and not a line break, after every sixth
        // word. A text of 14 words gets two of them, one of 4 words none; turning them into real
        // breaks is part of the install work that BM_InstallBaseline copies.
        if (i % 6 == 5) s += "\\n";
    }
    return s;
}

// Every list the holder reads is filled; the document's other lists stay empty.
std::shared_ptr<M::MasterData> Generate(int scale) {
    auto md = std::make_shared<M::MasterData>();
    // The bulk of the rows: a scale of 1000 gives 20,000 messages with ids from 100000 up.
    md->SetMessage(Make<M::Message>(scale * 20, [](int i) { return M::Message(100000 + i, Text(i, 14)); }));
    md->SetAccessory(Make<M::Accessory>(scale * 8, [](int i) {
        return M::Accessory(i, i % 7, Text(i, 4), Text(i + 1, 24), 0, 3, 100 + i, i);
    }));
    md->SetFood(Make<M::Food>(scale * 4, [](int i) { return M::Food(i, Text(i, 3), Text(i, 22)); }));
    md->SetFurniture(Make<M::Furniture>(
        scale * 6, [](int i) { return M::Furniture(i, i % 12, Text(i, 4), Text(i, 22)); }));
    // 7919 is prime, so unless it divides scale * 6, the 12 * scale rows hit each furniture id
    // exactly twice. At scale 1000, rows 0, 1 and 2 go to ids 0, 1919 and 3838, and row 6000 comes
    // back to id 0. The product has to fit an int, which holds up to a scale of 22,598.
    md->SetFurnitureConfig(Make<M::FurnitureConfig>(scale * 12, [scale](int i) {
        // Interleaved furniture ids, so that the grid's ordering has work to do.
        return M::FurnitureConfig(i, (i * 7919) % (scale * 6), 0.25f * static_cast<float>(i % 16), -1.5f,
                                  0.5f, i % 4);
    }));
    md->SetFurnitureReplace(
        Make<M::FurnitureReplace>(scale, [](int i) { return M::FurnitureReplace(i, i, i + 1); }));
    md->SetExchangeShopProductItem(Make<M::ExchangeShopProductItem>(
        scale * 6, [](int i) { return M::ExchangeShopProductItem(i, i / 2, 3, i, 1); }));
    // The + 1 keeps this list from being empty when the scale is below 4; the lists divided by 10
    // and by 2 do the same.
    md->SetZellArea(Make<M::ZellArea>(scale / 4 + 1, [](int i) { return M::ZellArea(i, Text(i, 2), i, 0); }));
    md->SetVarEvent(Make<M::Event>(
        scale / 10 + 1, [](int i) { return M::Event(i, Text(i, 3), 1700000000LL, 1800000000LL); }));
    // Fixed at 8 rows whatever the scale, so this table adds next to nothing to the install.
    md->SetPaymentShopProductGroup(Make<M::PaymentShopProductGroup>(
        8, [](int i) { return M::PaymentShopProductGroup(i, Text(i, 3), Text(i, 12), i, "pgroup"); }));
    md->SetExchangeShopProductGroup(Make<M::ExchangeShopProductGroup>(scale / 2 + 1, [](int i) {
        return M::ExchangeShopProductGroup(i, Text(i, 3), Text(i, 12), i, "group");
    }));
    return md;
}

// Builds the document on the first call and hands out the same one afterwards, so both install
// benchmarks read identical rows. Its size is reached in two passes: a trial at scale 1000 is
// measured as JSON, then the scale is stretched in proportion. A trial of 10 MB, for example,
// would give a scale of 2000. The result is only near 20 MB, since ids gain digits and one list
// has a fixed length.
const std::shared_ptr<M::MasterData>& Document() {
    static const std::shared_ptr<M::MasterData> doc = [] {
        int scale = 1000;
        std::size_t size = Json::Write(*Generate(scale)).size();
        // Worked out in double because 1000 * 20e6 is far beyond an int.
        scale = static_cast<int>(static_cast<double>(scale) * 20e6 / static_cast<double>(size));
        auto md = Generate(scale);
        std::printf("document: %.1f MB as JSON, %zu messages\n",
                    static_cast<double>(Json::Write(*md).size()) / 1e6, md->Message()->size());
        return md;
    }();
    return doc;
}

// Message texts.

constexpr int kMessages = 20000;

// Ids run from 0 to kMessages - 1 without gaps. Both lookup benchmarks rely on that, as they step
// through the ids without testing for a missing one.
WameloMasterData::MessageTable Messages() {
    WameloMasterData::MessageTable table;
    for (int i = 0; i < kMessages; ++i) table.emplace(i, Text(i, 8));
    return table;
}

void BM_MessageMapBaseline(benchmark::State& state) {
    const std::unordered_map<int, std::string> map = Messages();
    int id = 0;
    for (auto _ : state) {
        // Copies the text out, so that this loop ends each step with a string of its own, as
        // BM_GetMessage does. The iterator is used unchecked because every id below kMessages is
        // in the map.
        std::string text = map.find(id)->second;
        benchmark::DoNotOptimize(text);
        // 7 and 20000 share no factor, so the walk visits all the ids before it repeats, in jumps:
        // after 19999 comes 6. BM_GetMessage takes the same path.
        id = (id + 7) % kMessages;
    }
}
BENCHMARK(BM_MessageMapBaseline);

void BM_GetMessage(benchmark::State& state) {
    // The holder's state is static and the library may call this function several times while it
    // settles on an iteration count, so each call starts from a clean holder.
    WameloMasterData::ResetForTests();
    WameloMasterData::Init(Messages(), true);
    int id = 0;
    for (auto _ : state) {
        std::string text = WameloMasterData::GetMessage(id);
        benchmark::DoNotOptimize(text);
        id = (id + 7) % kMessages;
    }
}
BENCHMARK(BM_GetMessage);

// The install with every table built.

template <class R, class Key, class Value>
void Fill(std::unordered_map<std::int32_t, Value>& map, const Rows<R>& rows, Key key,
          Value (*value)(const std::shared_ptr<R>&)) {
    // Room for all rows up front, so no rehash falls into the timed loop.
    map.reserve(rows->size());
    // On a repeated key the first row stays and later ones are ignored. The rows pointer must not
    // be null; an empty list leaves the map empty.
    for (const auto& row : *rows) map.try_emplace(key(*row), value(row));
}

// Does the install's work by hand: one map of message texts and seven lookup tables, built from
// the same document as BM_InstallMasterData.
void BM_InstallBaseline(benchmark::State& state) {
    const auto& md = *Document();
    for (auto _ : state) {
        std::unordered_map<std::int32_t, std::string> texts;
        texts.reserve(md.Message()->size());
        for (const auto& row : *md.Message()) {
            std::string text;
            const std::string& from = *row->VarMessage();
            // Unescaping only ever shortens a text, so this one reservation is enough.
            text.reserve(from.size());
            for (std::size_t i = 0; i < from.size(); ++i) {
                // Turns each backslash followed by 'n' into one line break and skips the 'n', so
                // "旅\n桜" goes from 8 bytes to 7. The bounds test comes before the look ahead, so a
                // backslash at the very end is copied as it is.
                if (from[i] == '\\' && i + 1 < from.size() && from[i + 1] == 'n') {
                    text += '\n';
                    ++i;
                } else {
                    text += from[i];
                }
            }
            texts.try_emplace(row->Id(), std::move(text));
        }
        std::unordered_map<std::int32_t, std::shared_ptr<M::ExchangeShopProductItem>> items;
        // The + turns the lambda into a plain function pointer. Fill deduces Value from that
        // pointer type, and a bare lambda would not compile here.
        Fill(
            items, md.ExchangeShopProductItem(), [](const auto& r) { return r.ProductId(); },
            +[](const std::shared_ptr<M::ExchangeShopProductItem>& r) { return r; });
        std::unordered_map<std::int32_t, std::shared_ptr<M::ZellArea>> areas;
        Fill(
            areas, md.ZellArea(), [](const auto& r) { return r.Id(); },
            +[](const std::shared_ptr<M::ZellArea>& r) { return r; });
        // Holds the target id itself, unlike the tables around it, which hold shared rows.
        std::unordered_map<std::int32_t, std::int32_t> replace;
        Fill(
            replace, md.FurnitureReplace(), [](const auto& r) { return r.SrcId(); },
            +[](const std::shared_ptr<M::FurnitureReplace>& r) { return r->DstId(); });
        // An ordered map, so the interleaved furniture ids have to be sorted in as they arrive.
        // The first row of an id creates its entry and later rows append to it; position k and
        // height k of an entry come from the same row.
        std::map<std::int32_t, FurnitureOnGridData> grid;
        for (const auto& row : *md.FurnitureConfig()) {
            auto& entry = grid[row->FurnitureId()];
            entry.targetOffSetPos.push_back(Vector3{row->Posx(), row->Posy(), row->Posz()});
            entry.heights.push_back(row->Height());
        }
        std::unordered_map<std::int32_t, std::shared_ptr<M::Event>> events;
        Fill(
            events, md.VarEvent(), [](const auto& r) { return r.Id(); },
            +[](const std::shared_ptr<M::Event>& r) { return r; });
        std::unordered_map<std::int32_t, std::shared_ptr<M::PaymentShopProductGroup>> paymentGroups;
        Fill(
            paymentGroups, md.PaymentShopProductGroup(), [](const auto& r) { return r.Id(); },
            +[](const std::shared_ptr<M::PaymentShopProductGroup>& r) { return r; });
        std::unordered_map<std::int32_t, std::shared_ptr<M::ExchangeShopProductGroup>> exchangeGroups;
        Fill(
            exchangeGroups, md.ExchangeShopProductGroup(), [](const auto& r) { return r.Id(); },
            +[](const std::shared_ptr<M::ExchangeShopProductGroup>& r) { return r; });
        benchmark::DoNotOptimize(texts);
        benchmark::DoNotOptimize(grid);
        // The measured install frees the previous tables outside the timing; so does this.
        state.PauseTiming();
        {
            // Takes over the contents of all eight maps and frees them at the closing brace, while
            // the clock is stopped. Left to the end of the loop body, they would be freed after
            // ResumeTiming and counted.
            auto gone = std::make_tuple(std::move(texts), std::move(items), std::move(areas),
                                        std::move(replace), std::move(grid), std::move(events),
                                        std::move(paymentGroups), std::move(exchangeGroups));
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstallBaseline)->Unit(benchmark::kMillisecond);

void BM_InstallMasterData(benchmark::State& state) {
    const auto& md = Document();
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing the last install and setting an empty message table happen with the clock
        // stopped, so every timed Init starts from the same state and does not pay for freeing old
        // tables.
        WameloMasterData::ResetForTests();
        WameloMasterData::Init({}, true);
        state.ResumeTiming();
        WameloMasterData::Init(md);
        // Reads all seven lookup tables inside the timing, so the cost of building them is counted
        // whether Init does it or the first read.
        benchmark::DoNotOptimize(WameloMasterData::ExchangeShopProductItemDic());
        benchmark::DoNotOptimize(WameloMasterData::ZellAreaDic());
        benchmark::DoNotOptimize(WameloMasterData::FurnitureReplaceDic());
        benchmark::DoNotOptimize(WameloMasterData::FurnitureGridData());
        benchmark::DoNotOptimize(WameloMasterData::EventDic());
        benchmark::DoNotOptimize(WameloMasterData::PaymentShopProductGroupDic());
        benchmark::DoNotOptimize(WameloMasterData::ExchangeShopProductGroupDic());
    }
    // Lets go of the last iteration's tables, so the benchmarks that follow do not run with them
    // in memory.
    WameloMasterData::ResetForTests();
}
BENCHMARK(BM_InstallMasterData)->Unit(benchmark::kMillisecond);

// The merge of a diff updating half of a 2,000-row copy: accessories, photos and destinations.

struct PlayerData {
    std::shared_ptr<M::UserDataSet> copy = std::make_shared<M::UserDataSet>();
    std::shared_ptr<M::UserDataDiff> diff = std::make_shared<M::UserDataDiff>();
};

// Makes 1000 + 500 + 500 rows for the copy and 500 + 250 + 250 for the diff. The two merge
// benchmarks call it separately, so neither sees rows the other has changed.
PlayerData MakePlayerData() {
    PlayerData data;
    data.copy->SetUserAccessory(Make<M::UserAccessory>(1000, [](int i) { return M::UserAccessory(i, 1); }));
    data.copy->SetUserPhoto(
        Make<M::UserPhoto>(500, [](int i) { return M::UserPhoto(i, 1, 2, 3, 4, 1, false); }));
    data.copy->SetUserZellDestination(Make<M::UserZellDestination>(500, [](int i) {
        return M::UserZellDestination(
            i, 1, 0, 0, 0,
            std::make_shared<std::vector<std::shared_ptr<M::UserZellDestinationHintsInner>>>());
    }));
    auto updated = std::make_shared<M::UserDataSet>();
    // Every second row, spread over each table.
    updated->SetUserAccessory(Make<M::UserAccessory>(500, [](int i) { return M::UserAccessory(i * 2, 5); }));
    updated->SetUserPhoto(
        Make<M::UserPhoto>(250, [](int i) { return M::UserPhoto(i * 2, 1, 2, 3, 4, 2, true); }));
    updated->SetUserZellDestination(Make<M::UserZellDestination>(250, [](int i) {
        return M::UserZellDestination(
            i * 2, 2, 3, 1, 0,
            std::make_shared<std::vector<std::shared_ptr<M::UserZellDestinationHintsInner>>>());
    }));
    data.diff->SetUpdated(updated);
    return data;
}

// For each row, searches the copy from the front and writes to the first row with the same key; a
// row without a match is passed over. With every second id updated, row i is found after 2i + 1
// comparisons, so the 500 accessories take 500 * 500 = 250,000 and each list of 250 takes 62,500.
template <class R, class KeyOf, class Take>
void UpdateByKey(std::vector<std::shared_ptr<R>>& copy, const std::vector<std::shared_ptr<R>>& rows,
                 KeyOf key, Take take) {
    for (const auto& row : rows) {
        for (auto& have : copy) {
            if (key(*have) == key(*row)) {
                take(*have, *row);
                break;
            }
        }
    }
}

void BM_MergeBaseline(benchmark::State& state) {
    PlayerData data = MakePlayerData();
    const auto& updated = *data.diff->Updated();
    // The diff is applied again on every pass. Only the first pass changes values, but the search
    // and the writes cost the same each time.
    for (auto _ : state) {
        UpdateByKey(
            *data.copy->UserAccessory(), *updated.UserAccessory(),
            [](const M::UserAccessory& r) { return r.AccessoryId(); },
            [](M::UserAccessory& have, const M::UserAccessory& row) { have.SetQuantity(row.Quantity()); });
        UpdateByKey(
            *data.copy->UserPhoto(), *updated.UserPhoto(), [](const M::UserPhoto& r) { return r.Id(); },
            [](M::UserPhoto& have, const M::UserPhoto& row) {
                // Writes just the fields in which the diff's photos differ from the copy's.
                have.SetSeason(row.Season());
                have.SetIsFavorite(row.IsFavorite());
            });
        UpdateByKey(
            *data.copy->UserZellDestination(), *updated.UserZellDestination(),
            [](const M::UserZellDestination& r) { return r.ZellDestinationId(); },
            [](M::UserZellDestination& have, const M::UserZellDestination& row) {
                have.SetVisitCount(row.VisitCount());
                have.SetSouvenirCount(row.SouvenirCount());
                have.SetSeasonPhotoCount(row.SeasonPhotoCount());
            });
        // Makes the compiler treat the written rows as observed, so it cannot drop the stores as
        // repeats of the pass before.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MergeBaseline)->Unit(benchmark::kMicrosecond);

void BM_UpdateUserData(benchmark::State& state) {
    PlayerData data = MakePlayerData();
    // The copy is put in place and initialised before the diff is handed over. All of this is done
    // once, outside the loop, so only UpdateUserData is timed.
    APIServer::SetUserDataSet(data.copy);
    APIItemManager::SetUserdataInit();
    APIServer::SetUserDataDiff(data.diff);
    for (auto _ : state) {
        APIItemManager::UpdateUserData();
        benchmark::ClobberMemory();
    }
    // The item manager's state outlives this function, so it is reset for whatever runs next.
    APIItemManager::ResetForTests();
}
BENCHMARK(BM_UpdateUserData)->Unit(benchmark::kMicrosecond);

// Keeps the time per iteration of each run so that main can print the ratios.
}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv first, so that the check below stops the program
    // only for arguments nobody knows.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    host::Log::SetEcho(false);
    // Built here so that generating it, and the line it prints, come before the benchmark output
    // and outside every measurement.
    Document();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must equal the registered function names, since the reporter looks the runs up by
    // them.
    const std::pair<const char*, const char*> pairs[] = {
        {"BM_GetMessage", "BM_MessageMapBaseline"},
        {"BM_InstallMasterData", "BM_InstallBaseline"},
        {"BM_UpdateUserData", "BM_MergeBaseline"},
    };
    for (const auto& [measured, baseline] : pairs) {
        // A pair for which the reporter has no ratio prints nothing, and the program still ends
        // with 0.
        if (const auto ratio = reporter.Ratio(measured, baseline))
            std::printf("%s / %s: %.2f\n", measured, baseline, *ratio);
    }
    benchmark::Shutdown();
    return 0;
}
