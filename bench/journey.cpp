// A home frame while a journey is under way: the countdown's step and the go button's
// countdown label, against the same scene's frame with both switched off. Prints the ratio
// and the heap allocations of steady frames.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "BenchSupport.h"
#include "HeapCount.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/TravelTemplates.h"
#include "game/journey/travel/TravelTimeManager.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace {

using namespace Wamelo;

struct Home {
    host::Ref<GotoTravelButtonView> button;
    host::Ref<TravelTimeManager> countdown;
};

// The go button and the countdown of a journey a day away, with 200 quiet objects beside
// them as the rest of the home.
Home BuildHome(bool journeyParts) {
    host::Engine::ResetForTests();
    host::Clock::UseManual(1767225600);
    TravelTimeManager::ResetForTests();
    for (int i = 0; i < 200; ++i) host::GameObject::Create("Cell")->AddComponent<host::RectTransform>();
    Home home;
    auto go = host::GameObject::Create("GotoTravelButton");
    go->AddComponent<host::RectTransform>();
    home.button = go->AddComponent<GotoTravelButtonView>();
    BuildGotoTravelButton(*home.button, go);
    home.countdown = host::GameObject::Create("Home")->AddComponent<TravelTimeManager>();
    home.button->Init(TravelState::Traveling, nullptr, nullptr);
    home.countdown->SetTargetTime(TravelTimeManager::ToLocal(host::Clock::UnixTimeSeconds() + 86400),
                                  nullptr);
    home.button->State().SetValue(TravelState::Traveling);
    if (!journeyParts) {
        home.button->SetEnabled(false);
        home.countdown->SetEnabled(false);
    }
    host::Engine::Instance().Run(2);
    return home;
}

void BM_HomeFrame_Journey(benchmark::State& state) {
    Home home = BuildHome(true);
    for (auto _ : state) host::Engine::Instance().RunFrame();
    benchmark::DoNotOptimize(home.button->timerText->text().size());
    host::Engine::ResetForTests();
}
BENCHMARK(BM_HomeFrame_Journey)->Unit(benchmark::kMicrosecond);

void BM_HomeFrame_Empty(benchmark::State& state) {
    Home home = BuildHome(false);
    for (auto _ : state) host::Engine::Instance().RunFrame();
    host::Engine::ResetForTests();
}
BENCHMARK(BM_HomeFrame_Empty)->Unit(benchmark::kMicrosecond);

// Heap allocations of 160 steady frames (ten label rewrites) of the journey's home.
long long SteadyAllocations() {
    Home home = BuildHome(true);
    host::Engine::Instance().Run(32);
    bench::heap::Start();
    host::Engine::Instance().Run(160);
    bench::heap::Stop();
    host::Engine::ResetForTests();
    return bench::heap::Allocations();
}

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& reporter) {
        // No target: these two parts run in every home frame, whose targets are the home frame
        // benchmark's.
        bench::PrintRatios(reporter, {{"BM_HomeFrame_Journey", "BM_HomeFrame_Empty"}},
                           {.ratioWidth = 7, .ratioDigits = 3, .timeDigits = 2});
        const long long allocations = SteadyAllocations();
        std::printf("heap allocations in 160 steady journey frames: %lld (%.2f per frame)\n", allocations,
                    static_cast<double>(allocations) / 160.0);
    });
}
