// The logger's cost per call: a record below the threshold (no text is built) and one
// delivered to a handler that only counts it.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/core/BuildFlavor.h"
#include "framework/core/Logger.h"

namespace {

// Stands in for a real output, so that the delivered figures hold the logger's own cost and no
// writing. Taking the message's data through DoNotOptimize keeps the compiler from discarding that
// access.
class CountingHandler : public Pallex::ILoggerHandler {
public:
    void HandleLog(const Pallex::LoggerReport& report) override {
        benchmark::DoNotOptimize(report.Message().data());
        ++count;
    }
    long count = 0;
};

// Starts each benchmark from a reset logger with one fresh handler, so that handlers and
// thresholds do not carry over from the previous one. The reset has to precede the handler and
// level set here.
std::shared_ptr<CountingHandler> Prepare(Pallex::LogLevel threshold) {
    Pallex::SetDebugBuildForTests(false);
    Pallex::Logger::ResetForTests();
    auto handler = std::make_shared<CountingHandler>();
    Pallex::Logger::AddHandler(handler);
    Pallex::Logger::SetLogLevel(threshold);
    return handler;
}

void BM_FilteredText(benchmark::State& state) {
    auto handler = Prepare(Pallex::LogLevel::Info);
    Pallex::ILogger& log = Pallex::Logger::Get("Bench");
    for (auto _ : state) log.Debug("a message that is dropped");
    benchmark::DoNotOptimize(handler->count);
}
BENCHMARK(BM_FilteredText);

// Passes two arguments to a dropped record; the difference from BM_FilteredText is what handing
// them over costs.
void BM_FilteredWithValues(benchmark::State& state) {
    auto handler = Prepare(Pallex::LogLevel::Info);
    Pallex::ILogger& log = Pallex::Logger::Get("Bench");
    int value = 42;
    for (auto _ : state) log.Debug("request {0} took {1} ms", value, 3.5);
    benchmark::DoNotOptimize(handler->count);
}
BENCHMARK(BM_FilteredWithValues);

void BM_DeliveredText(benchmark::State& state) {
    auto handler = Prepare(Pallex::LogLevel::All);
    Pallex::ILogger& log = Pallex::Logger::Get("Bench");
    for (auto _ : state) log.Info("a message that is delivered");
    benchmark::DoNotOptimize(handler->count);
}
BENCHMARK(BM_DeliveredText);

// Here {0} stands for 42 and {1} for 3.5, so compared with BM_DeliveredText this adds the cost of
// putting values into the message.
void BM_DeliveredWithValues(benchmark::State& state) {
    auto handler = Prepare(Pallex::LogLevel::All);
    Pallex::ILogger& log = Pallex::Logger::Get("Bench");
    int value = 42;
    for (auto _ : state) log.Info("request {0} took {1} ms", value, 3.5);
    benchmark::DoNotOptimize(handler->count);
}
BENCHMARK(BM_DeliveredWithValues);

}  // namespace

BENCHMARK_MAIN();
