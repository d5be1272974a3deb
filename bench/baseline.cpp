// A baseline the other benchmarks can be read against: the cost of calling a std::function.
#include <benchmark/benchmark.h>

#include <functional>

static void BM_StdFunctionCall(benchmark::State& state) {
    int counter = 0;
    std::function<void()> f = [&counter] { ++counter; };
    for (auto _ : state) {
        f();
        benchmark::DoNotOptimize(counter);
    }
}
BENCHMARK(BM_StdFunctionCall);

BENCHMARK_MAIN();
