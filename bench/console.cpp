// The on-screen log console with a full queue of 5000 records.
// Drawing: one pass of the console (its content height and the records that meet the visible
// part of the scroll view, formatted and drawn) beside a bare loop that sums the 5000 records'
// line counts and formats the same visible records.
// Capturing: 5000 records handed in from four threads and appended on the main thread beside
// the dispatcher's Send of 5000 empty actions from four threads, drained the same way.
// Prints both ratios, from the medians when run with repetitions.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "framework/core/BuildFlavor.h"
#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcher.h"
#include "game/app/debug/GuiLogConsole.h"
#include "host/engine/Application.h"
#include "host/engine/Engine.h"
#include "host/engine/gui/ImmediateGui.h"

namespace {

using Wamelo::Util::GuiLogConsole;
using Level = GuiLogConsole::LogLevel;

constexpr int kRecords = GuiLogConsole::DefaultLogSize;
constexpr int kThreads = 4;

void ResetWorld() {
    Pallex::SetDebugBuildForTests(false);
    Pallex::Logger::ResetForTests();
    host::Engine::ResetForTests();
    host::gui::Gui::ResetForTests();
    Pallex::MainThreadDispatcher::ResetForTests();
    Pallex::MainThreadDispatcher::Initialize();
}

void Drain() {
    Pallex::MainThreadDispatcher::Instance()->Queue().ProcessAll(
        Pallex::MainThreadDispatcher::ExceptionCallback());
}

// One to three lines a record, some with a stack trace, at every level.
std::string Message(int i) {
    std::string text = "record " + std::to_string(i) + ": the home status answered";
    for (int line = 0; line < i % 3; ++line) text += "\n  detail line " + std::to_string(line);
    return text;
}

host::Ref<GuiLogConsole> FilledConsole() {
    auto console = GuiLogConsole::Instance();
    console->Initialize(Level::All, Level::Error | Level::Fatal);
    const Level levels[] = {Level::Debug, Level::Info, Level::Warn, Level::Error, Level::Fatal};
    for (int i = 0; i < kRecords; ++i)
        console->HandleLog(Message(i),
                           i % 7 == 0 ? "at Wamelo.Home.Update ()\nat Wamelo.Engine.Frame ()" : "",
                           levels[i % 5]);
    return console;
}

// The records one pass draws at the top of the list: those that start above the view's
// bottom with its line of slack.
std::size_t VisibleCount(const GuiLogConsole& console) {
    const float bottom = static_cast<float>(host::Application::ScreenHeight()) + GuiLogConsole::LabelHeight;
    std::int64_t lines = 0;
    std::size_t count = 0;
    for (auto it = console.Reports().rbegin(); it != console.Reports().rend(); ++it) {
        if (static_cast<float>(lines) * GuiLogConsole::LabelHeight > bottom) break;
        lines += it->LineCount();
        ++count;
    }
    return count;
}

void BM_ConsolePass(benchmark::State& state) {
    ResetWorld();
    auto console = FilledConsole();
    console->Show();
    for (auto _ : state) {
        host::gui::Gui::DrawFrame();
        benchmark::DoNotOptimize(host::gui::Gui::LastFrame().data());
    }
    state.counters["labels"] =
        static_cast<double>(host::gui::Gui::LastFrameTexts(host::gui::ElementKind::Label).size());
    host::DestroyImmediate(console->GameObjectRef());
}
BENCHMARK(BM_ConsolePass)->UseRealTime();

void BM_BareSumAndFormat(benchmark::State& state) {
    ResetWorld();
    auto console = FilledConsole();
    const auto& reports = console->Reports();
    const std::size_t visible = VisibleCount(*console);
    for (auto _ : state) {
        std::int64_t lines = 0;
        for (const auto& report : reports) lines += report.LineCount();
        benchmark::DoNotOptimize(lines);
        auto it = reports.rbegin();
        for (std::size_t i = 0; i < visible; ++i, ++it) {
            std::string text = GuiLogConsole::ConvertLogFormat(*it);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.counters["labels"] = static_cast<double>(visible);
    host::DestroyImmediate(console->GameObjectRef());
}
BENCHMARK(BM_BareSumAndFormat)->UseRealTime();

// Runs `post(counter)` kRecords times spread over four threads while the main thread drains
// the dispatcher until `done()`.
template <class Post, class Done>
void RunRound(Post post, Done done) {
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&post, t] {
            for (int i = t; i < kRecords; i += kThreads) post(i);
        });
    while (!done()) Drain();
    for (auto& w : workers) w.join();
}

void BM_CapturesFromFourThreads(benchmark::State& state) {
    ResetWorld();
    auto console = GuiLogConsole::Instance();
    const std::string message = "a record captured on a worker";
    for (auto _ : state) {
        state.PauseTiming();
        console->Initialize(Level::All, Level::Error | Level::Fatal);
        state.ResumeTiming();
        RunRound([&](int i) { console->HandleLog(message, "", i % 2 == 0 ? Level::Debug : Level::Warn); },
                 [&] { return console->Reports().size() == static_cast<std::size_t>(kRecords); });
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    host::DestroyImmediate(console->GameObjectRef());
}
BENCHMARK(BM_CapturesFromFourThreads)->UseRealTime();

void BM_SendEmptyFromFourThreads(benchmark::State& state) {
    ResetWorld();
    for (auto _ : state) {
        std::atomic<int> ran{0};
        RunRound(
            [&](int) {
                Pallex::MainThreadDispatcher::Send([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
            },
            [&] { return ran.load(std::memory_order_relaxed) == kRecords; });
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SendEmptyFromFourThreads)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& reporter) {
        if (const auto ratio = reporter.Ratio("BM_ConsolePass/real_time", "BM_BareSumAndFormat/real_time"))
            std::printf("console pass / bare sum and format of the visible records: %.2f\n", *ratio);
        if (const auto ratio = reporter.Ratio("BM_CapturesFromFourThreads/real_time",
                                              "BM_SendEmptyFromFourThreads/real_time"))
            std::printf("5000 captures from four threads / 5000 empty sends from four threads: %.2f\n",
                        *ratio);
    });
}
