// The frame loop's own cost, beside plain loops written in this file:
//   - a screen of 2000 objects with two components each that do nothing per frame (like a
//     rectangle and an image) and 20 that tick, against a plain loop calling the 20
//     ticking ones, and against a plain loop calling Update and LateUpdate on all 4020
//     (what a loop that cannot tell them apart must do);
//   - 2000 ticking components, against a plain loop calling the same 2000.
// Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "host/engine/Component.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"

namespace {

// Nothing per frame: the engine's base Update and LateUpdate.
class Quiet : public host::Component {};
class QuietToo : public host::Component {};

// A little work per frame, so that the call cannot be dropped.
class Ticking : public host::Component {
public:
    void Update() override { ++ticks; }
    void LateUpdate() override { ticks += 2; }
    long ticks = 0;
};

void BuildScreen(int quietObjects, int ticking) {
    host::Engine::ResetForTests();
    for (int i = 0; i < quietObjects; ++i) {
        auto o = host::GameObject::Create("Cell");
        o->AddComponent<Quiet>();
        o->AddComponent<QuietToo>();
    }
    for (int i = 0; i < ticking; ++i) host::GameObject::Create("Ticker")->AddComponent<Ticking>();
    host::Engine::Instance().Run(2);  // every component started
}

void BM_Frame_2000Quiet20Ticking(benchmark::State& state) {
    BuildScreen(2000, 20);
    for (auto _ : state) host::Engine::Instance().RunFrame();
    host::Engine::ResetForTests();
}
BENCHMARK(BM_Frame_2000Quiet20Ticking)->Unit(benchmark::kMicrosecond);

void BM_Frame_2000Ticking(benchmark::State& state) {
    BuildScreen(0, 2000);
    for (auto _ : state) host::Engine::Instance().RunFrame();
    host::Engine::ResetForTests();
}
BENCHMARK(BM_Frame_2000Ticking)->Unit(benchmark::kMicrosecond);

// ---- The plain versions: virtual calls over a vector, nothing else ----------------------

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() {}
    virtual void LateUpdate() {}
};
struct PlainQuiet : PlainBase {};
struct PlainTicking : PlainBase {
    void Update() override { ++ticks; }
    void LateUpdate() override { ticks += 2; }
    long ticks = 0;
};

std::vector<std::unique_ptr<PlainBase>> PlainScreen(int quiet, int ticking) {
    std::vector<std::unique_ptr<PlainBase>> out;
    for (int i = 0; i < quiet; ++i) out.push_back(std::make_unique<PlainQuiet>());
    for (int i = 0; i < ticking; ++i) out.push_back(std::make_unique<PlainTicking>());
    return out;
}

void PlainFrame(const std::vector<std::unique_ptr<PlainBase>>& all) {
    for (const auto& c : all) c->Update();
    for (const auto& c : all) c->LateUpdate();
}

void BM_Plain_20Ticking(benchmark::State& state) {
    const auto all = PlainScreen(0, 20);
    for (auto _ : state) {
        PlainFrame(all);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Plain_20Ticking)->Unit(benchmark::kMicrosecond);

void BM_Plain_4000Quiet20Ticking(benchmark::State& state) {
    const auto all = PlainScreen(4000, 20);
    for (auto _ : state) {
        PlainFrame(all);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Plain_4000Quiet20Ticking)->Unit(benchmark::kMicrosecond);

void BM_Plain_2000Ticking(benchmark::State& state) {
    const auto all = PlainScreen(0, 2000);
    for (auto _ : state) {
        PlainFrame(all);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Plain_2000Ticking)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& reporter) {
        bench::PrintRatios(reporter,
                           {{"BM_Frame_2000Quiet20Ticking", "BM_Plain_20Ticking"},
                            {"BM_Frame_2000Quiet20Ticking", "BM_Plain_4000Quiet20Ticking"},
                            {"BM_Frame_2000Ticking", "BM_Plain_2000Ticking"}},
                           {.figureWidth = 28, .baselineWidth = 28, .ratioWidth = 7, .timeDigits = 1});
    });
}
