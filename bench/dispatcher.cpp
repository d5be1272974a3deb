// Handing work from worker threads to the main thread: actions per second for 1, 4 and 8
// posting threads, for the dispatcher (Post with its captured call stack, drained by the
// main thread) beside a baseline of a mutex-guarded vector of std::function that the
// main thread swaps and drains. Prints the dispatcher's time over the baseline's for each
// number of posting threads, from the medians when run with repetitions.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "framework/core/BuildFlavor.h"
#include "framework/core/CallStack.h"
#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcher.h"
#include "host/engine/Engine.h"

namespace {

constexpr int kActionsPerIteration = 20000;

class BaselineQueue {
public:
    void Post(std::function<void()> action) {
        std::lock_guard guard(lock_);
        actions_.push_back(std::move(action));
    }
    void Drain() {
        {
            std::lock_guard guard(lock_);
            running_.swap(actions_);
        }
        for (auto& action : running_) action();
        running_.clear();
    }

private:
    std::mutex lock_;
    std::vector<std::function<void()>> actions_;
    std::vector<std::function<void()>> running_;
};

// Runs `post(counter)` kActionsPerIteration times spread over the threads while the
// calling (main) thread drains until every action has run.
template <class Post, class Drain>
void RunRound(int threads, Post post, Drain drain) {
    std::atomic<int> ran{0};
    std::vector<std::thread> workers;
    const int each = kActionsPerIteration / threads;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < each; ++i) post(ran);
        });
    while (ran.load(std::memory_order_relaxed) < each * threads) drain();
    for (auto& w : workers) w.join();
}

void BM_BaselineQueue(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    BaselineQueue queue;
    for (auto _ : state) {
        RunRound(
            threads,
            [&](std::atomic<int>& ran) {
                queue.Post([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
            },
            [&] { queue.Drain(); });
    }
    state.SetItemsProcessed(state.iterations() * (kActionsPerIteration / threads) * threads);
}
BENCHMARK(BM_BaselineQueue)->Arg(1)->Arg(4)->Arg(8)->UseRealTime();

void BM_DispatcherPost(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    Pallex::SetDebugBuildForTests(false);
    Pallex::Logger::ResetForTests();
    host::Engine::ResetForTests();
    Pallex::MainThreadDispatcher::ResetForTests();
    Pallex::MainThreadDispatcher::Initialize();
    Pallex::ActionQueue& queue = Pallex::MainThreadDispatcher::Instance()->Queue();
    const auto callback = Pallex::MainThreadDispatcher::ExceptionCallback();
    for (auto _ : state) {
        RunRound(
            threads,
            [](std::atomic<int>& ran) {
                Pallex::MainThreadDispatcher::Post([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
            },
            [&] { queue.ProcessAll(callback); });
    }
    state.SetItemsProcessed(state.iterations() * (kActionsPerIteration / threads) * threads);
}
BENCHMARK(BM_DispatcherPost)->Arg(1)->Arg(4)->Arg(8)->UseRealTime();

// A full capture of the call stack into a value of its own.
void BM_CallStackCapture(benchmark::State& state) {
    for (auto _ : state) {
        Pallex::CallStack stack = Pallex::CallStack::Capture();
        benchmark::DoNotOptimize(stack);
    }
}
BENCHMARK(BM_CallStackCapture);

// What Post records instead: the same walk, kept in the posting thread's ring.
void BM_PostedStackRecord(benchmark::State& state) {
    for (auto _ : state) {
        Pallex::PostedStack stack = Pallex::PostedStack::Record();
        benchmark::DoNotOptimize(stack);
    }
}
BENCHMARK(BM_PostedStackRecord);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& reporter) {
        for (const char* threads : {"1", "4", "8"}) {
            const std::string suffix = std::string("/") + threads + "/real_time";
            bench::PrintFigure(
                std::string("dispatcher post and drain / baseline queue, ") + threads + " posting threads",
                reporter.Ratio("BM_DispatcherPost" + suffix, "BM_BaselineQueue" + suffix), 1.3);
        }
    });
}
