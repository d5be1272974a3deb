// A home frame while a journey is under way: the countdown's step and the go button's
// countdown label, against the same scene's frame with both switched off. Prints the ratio
// and the heap allocations of steady frames.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "BenchSupport.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/TravelTemplates.h"
#include "game/journey/travel/TravelTimeManager.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    home.countdown->SetTargetTime(TravelTimeManager::ToLocal(host::Clock::UnixTimeSeconds() + 86400), nullptr);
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
    g_allocations = 0;
    g_counting = true;
    host::Engine::Instance().Run(160);
    g_counting = false;
    host::Engine::ResetForTests();
    return g_allocations.load();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const auto ratio = reporter.Ratio("BM_HomeFrame_Journey", "BM_HomeFrame_Empty"))
        std::printf("BM_HomeFrame_Journey / BM_HomeFrame_Empty %7.3f  (%.2f us against %.2f us)\n", *ratio,
                    *reporter.Seconds("BM_HomeFrame_Journey") * 1e6, *reporter.Seconds("BM_HomeFrame_Empty") * 1e6);
    const long long allocations = SteadyAllocations();
    std::printf("heap allocations in 160 steady journey frames: %lld (%.2f per frame)\n", allocations,
                static_cast<double>(allocations) / 160.0);
    benchmark::Shutdown();
    return 0;
}
