// The souvenir list's rebuild over 300 destinations in 60 areas, with 2000 photos and a record
// for every destination, against a baseline that indexes the photos by destination once and
// makes each destination's photo from it. Prints the ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchSupport.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/journey/collection/SouvenirListSubscene.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Log.h"

namespace {

using namespace Wamelo;
namespace M = OpenApi::Model;

// 60 areas of 5 give 300 destinations, and the spread of the photos in Install relies on that
// number.
constexpr int kAreas = 60;
constexpr int kPerArea = 5;
constexpr int kPhotos = 2000;

template <class T>
std::shared_ptr<std::vector<std::shared_ptr<T>>> NewList() {
    return std::make_shared<std::vector<std::shared_ptr<T>>>();
}

// The master data and the player: every destination visited, one in three with a frame photo,
// the photos spread over the destinations, half the areas' foods held.
void Install() {
    // Clears what an earlier benchmark left before building anything, so both benchmarks measure
    // the same data in whichever order they run.
    host::Log::SetEcho(false);
    WameloMasterData::ResetForTests();
    APIItemManager::ResetForTests();
    auto md = std::make_shared<M::MasterData>();
    auto areas = NewList<M::ZellArea>();
    auto destinations = NewList<M::ZellDestination>();
    for (int a = 1; a <= kAreas; ++a) {
        areas->push_back(std::make_shared<M::ZellArea>(a, "Area " + std::to_string(a), a, 0));
        for (int k = 0; k < kPerArea; ++k) {
            auto d = std::make_shared<M::ZellDestination>();
            // Unique as long as an area has fewer than 100 destinations: area 12 with k = 3 gives
            // 1203.
            d->SetId(a * 100 + k);
            d->SetZellAreaId(a);
            d->SetName("Place");
            destinations->push_back(d);
        }
    }
    md->SetZellArea(areas);
    md->SetZellDestination(destinations);
    md->SetVarEvent(NewList<M::Event>());
    WameloMasterData::Init(md);

    auto data = std::make_shared<M::UserDataSet>();
    auto photos = NewList<M::UserPhoto>();
    for (int i = 0; i < kPhotos; ++i) {
        // 7 and 300 share no factor, so each run of 300 photos visits every destination once. 2000
        // photos make six full rounds and 200 more, which leaves every destination with six or
        // seven. The baseline needs at least one for each.
        const auto& d = (*destinations)[static_cast<std::size_t>(i * 7 % destinations->size())];
        photos->push_back(std::make_shared<M::UserPhoto>(i + 1, d->ZellAreaId(), d->Id(), 101, 50, 1, false));
    }
    auto records = NewList<M::UserZellDestination>();
    for (std::size_t i = 0; i < destinations->size(); ++i) {
        const int id = (*destinations)[i]->Id();
        // 0 stands for no frame photo and cannot match one, since photo ids start at 1. The search
        // does not stop at a match, so the last photo wins: destination 100 matches photos 1, 301
        // and so on up to 1801, and keeps 1801. Its frame thus differs from its first photo.
        int frame = 0;
        if (i % 3 == 0)
            for (const auto& p : *photos)
                if (p->ZellDestinationId() == id) frame = p->Id();
        records->push_back(std::make_shared<M::UserZellDestination>(
            id, 2, 1, 0, frame, NewList<M::UserZellDestinationHintsInner>()));
    }
    auto foods = NewList<M::UserFood>();
    // The odd areas from 1 to 59, 30 foods in all.
    for (int a = 1; a <= kAreas; a += 2) foods->push_back(std::make_shared<M::UserFood>(a, 1));
    data->SetUserPhoto(photos);
    data->SetUserZellDestination(records);
    data->SetUserFood(foods);
    APIServer::SetUserDataSet(data);
    APIItemManager::SetUserdataInit();
}

void BM_SouvenirListRebuild(benchmark::State& state) {
    // Runs before the loop, so building the data is not part of the measured time.
    Install();
    for (auto _ : state) {
        auto rows = SouvenirListSubscene::BuildRows({}, SouvenirListSubscene::TypeRegular);
        benchmark::DoNotOptimize(rows.viewDatas.data());
    }
    host::Log::ClearCapture();
}
BENCHMARK(BM_SouvenirListRebuild)->Unit(benchmark::kMicrosecond);

// The least a rebuild must do: the photos indexed by destination once, then each destination's
// frame or first photo made into its view, in master order.
void BM_IndexPhotosByDestinationOnce(benchmark::State& state) {
    Install();
    const auto data = APIItemManager::UserData();
    const auto destinations = WameloMasterData::MasterData()->ZellDestination();
    for (auto _ : state) {
        // Declared inside the loop because building the index is part of the work being measured.
        // The pointers borrow from the photo list, which owns the photos.
        std::unordered_map<int, const M::UserPhoto*> byId, first;
        for (const auto& p : *data->UserPhoto()) {
            byId.try_emplace(p->Id(), p.get());
            // try_emplace leaves an existing entry alone, so the earliest photo in the list stays;
            // an assignment would end with the last one.
            first.try_emplace(p->ZellDestinationId(), p.get());
        }
        std::unordered_map<int, std::shared_ptr<M::UserZellDestination>> records;
        for (const auto& r : *data->UserZellDestination()) records.try_emplace(r->ZellDestinationId(), r);
        std::vector<std::shared_ptr<PhotoData>> views;
        views.reserve(destinations->size());
        for (const auto& d : *destinations) {
            // at throws for a destination without a record; Install makes one for each.
            const auto& record = records.at(d->Id());
            const auto frame = byId.find(record->FramePhotoId());
            // Destination 100 has frame 1801 and takes that photo. Destination 101 has frame 0,
            // which byId does not hold, so it falls back to its first photo, number 44 (43 * 7 =
            // 301, remainder 1).
            const M::UserPhoto* photo = frame != byId.end() ? frame->second : first.at(d->Id());
            views.push_back(PhotoData::Create(*photo, record));
        }
        // Keeps the views from being optimised away, as they are otherwise unused.
        benchmark::DoNotOptimize(views.data());
    }
    host::Log::ClearCapture();
}
BENCHMARK(BM_IndexPhotosByDestinationOnce)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& reporter) {
        // The two names are matched as text, so renaming a benchmark function means changing them
        // here too.
        bench::PrintRatios(reporter, {{"BM_SouvenirListRebuild", "BM_IndexPhotosByDestinationOnce", 1.5}},
                           {.ratioWidth = 7, .ratioDigits = 3, .timeDigits = 1});
    });
}
