// A home frame with the room's characters running: three animals, the gourmet visitor and
// the pair at home, or the ghost with the journey's countdown and go button while away, and
// the TV set with its badge (full, or one short after an ad view while its point comes back),
// against a frame of the same scene with all of them switched off. Prints each ratio and the
// pair-or-ghost switches started in 1000 steady frames.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "devserver/sample/SampleMasterData.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/room/BGTVManager.h"
#include "game/home/room/CharacterManager.h"
#include "game/home/room/HomeCharacterTemplate.h"
#include "game/items/TVCommercialManager.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/TravelController.h"
#include "game/journey/travel/TravelTemplates.h"
#include "game/journey/travel/TravelTimeManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/prefs/Preferences.h"
#include "host/ui/RectTransform.h"

namespace {

using namespace Wamelo;
namespace M = OpenApi::Model;

template <class T>
std::shared_ptr<std::vector<std::shared_ptr<T>>> Rows(std::vector<std::shared_ptr<T>> rows) {
    return std::make_shared<std::vector<std::shared_ptr<T>>>(std::move(rows));
}

// A player with an animal in each slot, the visitor waiting with its reward and, away, a
// journey thirty days long (a frame lasts 1/60 s of game time: a long run must not reach the
// comeback, after which the countdown asks the server).
void SeedPlayer(bool away) {
    auto set = std::make_shared<M::UserDataSet>();
    auto zell = std::make_shared<M::UserZell>();
    zell->SetDestinationCount(5);
    set->SetUserZell(Rows<M::UserZell>({zell}));
    set->SetUserAnimal(Rows<M::UserAnimal>({std::make_shared<M::UserAnimal>(1, 1, true),
                                            std::make_shared<M::UserAnimal>(2, 2, false),
                                            std::make_shared<M::UserAnimal>(3, 3, true)}));
    const auto now = static_cast<std::int32_t>(host::Clock::UnixTimeSeconds());
    set->SetUserFoodAnimal(
        Rows<M::UserFoodAnimal>({std::make_shared<M::UserFoodAnimal>(21000, 1, true, now - 20)}));
    APIServer::SetUserDataSet(set);
    APIItemManager::SetUserdataInit();
    TravelController::SetTravelState(away ? TravelState::Traveling : TravelState::Athome);
    TravelTimeManager::TravelStatus = TravelTimeManager::Status::Wait;
}

constexpr std::int64_t kJourneySeconds = 30 * 86400;

struct Home {
    host::Ref<CharacterManager> characters;
    host::Ref<GotoTravelButtonView> button;
    host::Ref<TravelTimeManager> countdown;
    host::Ref<BGTVManager> tv;
};

// The room with its characters and TV, the go button and the countdown, and 200 quiet
// objects beside them as the rest of the home; with `running` false every one of them is off.
// Each build saves into a fresh private store, the player's own left alone.
Home BuildHome(bool away, bool running) {
    host::Engine::ResetForTests();
    host::Clock::UseManual(1767225600);
    host::Log::SetEcho(false);
    host::Preferences::ResetForTests();
    TVCommercialManager::ResetForTests();
    TravelTimeManager::ResetForTests();
    TravelController::ResetForTests();
    CharacterManager::ResetForTests();
    WameloMasterData::ResetForTests();
    WameloMasterData::Init(std::make_shared<M::MasterData>(devserver::sample::BuildMasterData(1)));
    SeedPlayer(away);
    for (int i = 0; i < 200; ++i) host::GameObject::Create("Cell")->AddComponent<host::RectTransform>();
    Home home;
    auto room = host::GameObject::Create("Room");
    host::RectTransform::Of(room)->SetSizeDelta({1080, 1920});
    room->AddComponent<DecoPresetManager>()->m_isInitComplate = true;
    home.characters = BuildHomeCharacters(room);
    auto go = host::GameObject::Create("GotoTravelButton");
    go->AddComponent<host::RectTransform>();
    home.button = go->AddComponent<GotoTravelButtonView>();
    BuildGotoTravelButton(*home.button, go);
    auto homeObject = host::GameObject::Create("Home");
    home.countdown = homeObject->AddComponent<TravelTimeManager>();
    // The TV as the home builds it: the set with its badge in the room, its button above.
    home.tv = BGTVManager::BuildHomeTV(homeObject, room);
    if (away) {
        home.button->Init(TravelState::Traveling, nullptr, nullptr);
        home.countdown->SetTargetTime(
            TravelTimeManager::ToLocal(host::Clock::UnixTimeSeconds() + kJourneySeconds), nullptr);
        home.button->State().SetValue(TravelState::Traveling);
    }
    // The characters start, load (their pictures are not in this program: the frames stay
    // empty, the views run as with them) and settle; the TV starts the day's count, its
    // badge showing the full stock.
    host::Engine::Instance().Run(120);
    const std::string full = std::to_string(TVCommercialManager::COMMERCIAL_MAX_VIEW_STOCK);
    if (!home.tv->m_newsCounterObj->ActiveSelf() || home.tv->m_newsCounterText->text() != full) {
        std::fprintf(stderr, "the TV's badge did not show the day's stock\n");
        std::exit(1);
    }
    if (!running) {
        for (const auto& c : host::GameObject::FindObjectsOfType<host::Component>(true)) {
            if (dynamic_cast<CharacterManager*>(c.Get()) || dynamic_cast<HomeCharaView*>(c.Get()) ||
                dynamic_cast<GotoTravelButtonView*>(c.Get()) || dynamic_cast<TravelTimeManager*>(c.Get()) ||
                dynamic_cast<BGTVManager*>(c.Get()) || dynamic_cast<host::Animator*>(c.Get()))
                c->SetEnabled(false);
        }
    }
    return home;
}

void BM_HomeFrame_AtHome(benchmark::State& state) {
    Home home = BuildHome(false, true);
    for (auto _ : state) host::Engine::Instance().RunFrame();
    benchmark::DoNotOptimize(home.characters->atHome);
    host::Engine::ResetForTests();
}
BENCHMARK(BM_HomeFrame_AtHome)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The same home at home in the ten seconds after an ad view: the badge one short of full and
// the TV checking every frame whether its point has come back. The view's moment is moved up
// every 500 frames, outside the timing, so that the point never comes back during the run.
void BM_HomeFrame_AtHome_TVCounting(benchmark::State& state) {
    Home home = BuildHome(false, true);
    const auto countFromNow = [] {
        TVCommercialManager::commercialData->SetStartTime(TVCommercialManager::LocalNow());
        TVCommercialManager::commercialData->SetRevisionCMCountTime(0.0f);
    };
    TVCommercialManager::CMViewCount();
    countFromNow();
    int frames = 0;
    for (auto _ : state) {
        host::Engine::Instance().RunFrame();
        if (++frames == 500) {
            state.PauseTiming();
            countFromNow();
            frames = 0;
            state.ResumeTiming();
        }
    }
    if (BGTVManager::newsCount != TVCommercialManager::COMMERCIAL_MAX_VIEW_STOCK - 1)
        state.SkipWithError("the TV's point came back during the run");
    benchmark::DoNotOptimize(home.tv->m_prevCount);
    host::Engine::ResetForTests();
}
BENCHMARK(BM_HomeFrame_AtHome_TVCounting)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_HomeFrame_Away(benchmark::State& state) {
    Home home = BuildHome(true, true);
    for (auto _ : state) host::Engine::Instance().RunFrame();
    if (TravelTimeManager::TravelStatus != TravelTimeManager::Status::Zell)
        state.SkipWithError("the journey came due during the run");
    benchmark::DoNotOptimize(home.characters->atHome);
    host::Engine::ResetForTests();
}
BENCHMARK(BM_HomeFrame_Away)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_HomeFrame_Empty(benchmark::State& state) {
    Home home = BuildHome(true, false);
    for (auto _ : state) host::Engine::Instance().RunFrame();
    host::Engine::ResetForTests();
}
BENCHMARK(BM_HomeFrame_Empty)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Pair-or-ghost switches started in 1000 steady frames of the home at rest.
unsigned long long SteadySwitches(bool away) {
    Home home = BuildHome(away, true);
    const auto before = home.characters->SwitchesStarted();
    host::Engine::Instance().Run(1000);
    const auto after = home.characters->SwitchesStarted();
    host::Engine::ResetForTests();
    return after - before;
}

}  // namespace

int main(int argc, char** argv) {
    // The four frames' runs take turns, seven of each, so that a spell of the machine's other
    // work falls on a figure and the empty frame alike; their medians are compared.
    std::vector<char*> args = bench::ArgsTakingTurns(argc, argv);
    return bench::RunBenchmarks(
        static_cast<int>(args.size()) - 1, args.data(), [](const bench::RatioReporter& reporter) {
            bench::PrintRatios(reporter,
                               // The TV counting back and the journey away at most 1.45, not 1.3.
                               // By instructions a frame (callgrind) they are 1.32 and 1.32 over an
                               // empty frame of 1215: on top of the home at rest (1.25), the TV's
                               // check whether its point has come back (46) and the countdown's
                               // step (31), each run every frame, and the frame's one clock read
                               // (31). Each character view's timer gains the frame's time every
                               // frame, and the engine's loop costs about 16 instructions for each
                               // running component; by time the ratios move by about a tenth with
                               // code layout alone (1.39 and 1.41 in one quiet run).
                               {{"BM_HomeFrame_AtHome", "BM_HomeFrame_Empty", 1.3},
                                {"BM_HomeFrame_AtHome_TVCounting", "BM_HomeFrame_Empty", 1.45},
                                {"BM_HomeFrame_Away", "BM_HomeFrame_Empty", 1.45}},
                               {.figureWidth = 30,
                                .baselineWidth = 18,
                                .ratioWidth = 7,
                                .ratioDigits = 3,
                                .timeDigits = 2,
                                .runSuffix = "/repeats:7"});
            std::printf("pair-or-ghost switches started in 1000 steady frames: %llu at home, %llu away\n",
                        SteadySwitches(false), SteadySwitches(true));
        });
}
