// Reading, writing and the MessagePack round trip of a master data document of about 20 MB,
// against a bare DOM parse of the same bytes. Prints the throughput ratio of reading to the DOM
// parse and the peak heap of a read relative to the document's size.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/HeapCount.h"
#include "bench/MasterDataSample.h"
#include "game/api/model/MasterData.h"
#include "game/api/model/records/Json.h"
#include "game/api/model/records/MsgPack.h"

namespace {

using namespace Wamelo::OpenApi::Model;

using bench::sample::Document;

const MasterData& Parsed() {
    static const MasterData data = Wamelo::Json::Read<MasterData>(Document());
    return data;
}

// The document's bytes plus everything one read allocates at its highest (what is freed while
// the count is off, the read's own allocations being all made and freed while it is on). The
// records, their lists and texts all come from operator new; the heap is counted for this read
// alone, outside the timed loops, so that the timings carry no cost of the accounting.
double PeakRatio() {
    const std::string& doc = Document();
    bench::heap::Start();
    {
        MasterData data = Wamelo::Json::Read<MasterData>(doc);
        benchmark::DoNotOptimize(data);
    }
    bench::heap::Stop();
    return static_cast<double>(bench::heap::PeakBytes() + static_cast<long long>(doc.size())) /
           static_cast<double>(doc.size());
}

void BM_DomParseBaseline(benchmark::State& state) {
    const std::string& doc = Document();
    for (auto _ : state) {
        rapidjson::Document d;
        d.Parse(doc.data(), doc.size());
        if (d.HasParseError()) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(d);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
// Five runs of each, their medians compared. Each runs its five in a row: taking turns with the
// parse, a read starts on a heap the parse has left, and pays up to half again for it.
BENCHMARK(BM_DomParseBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReadMasterData(benchmark::State& state) {
    const std::string& doc = Document();
    for (auto _ : state) {
        MasterData data = Wamelo::Json::Read<MasterData>(doc);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_ReadMasterData)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WriteMasterData(benchmark::State& state) {
    const MasterData& data = Parsed();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string json = Wamelo::Json::Write(data);
        bytes = json.size();
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteMasterData)->Unit(benchmark::kMillisecond);

void BM_MsgPackRoundTrip(benchmark::State& state) {
    const MasterData& data = Parsed();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto packed = Wamelo::ToMsgPack(data);
        bytes = packed.size();
        MasterData back = Wamelo::FromMsgPack<MasterData>(packed);
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Document().size()));
    state.counters["msgpack_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_MsgPackRoundTrip)->Unit(benchmark::kMillisecond);

// Keeps the throughput of each benchmark so that main can print the ratios: the median's
// where there are repetitions, else the one run's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const auto it = run.counters.find("bytes_per_second");
            const std::string name = run.run_name.str();
            if (it != run.counters.end() &&
                (run.run_type == Run::RT_Aggregate || throughput.count(name) == 0))
                throughput[name] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> throughput;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Document();
    (void)Parsed();
    const double peakRatio = PeakRatio();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double base = reporter.throughput["BM_DomParseBaseline/repeats:5"];
    for (const char* name : {"BM_ReadMasterData", "BM_WriteMasterData", "BM_MsgPackRoundTrip"}) {
        const bool read = std::string(name) == "BM_ReadMasterData";
        if (!read && reporter.throughput.count(name) == 0) continue;
        const auto it = reporter.throughput.find(read ? std::string(name) + "/repeats:5" : std::string(name));
        bench::PrintFigure(std::string(name) + " throughput / DOM parse",
                           base > 0 && it != reporter.throughput.end()
                               ? std::optional<double>(it->second / base)
                               : std::nullopt,
                           read ? 0.8 : 0, bench::Bound::AtLeast);
    }
    bench::PrintFigure("peak memory of a read / document size", peakRatio, 2.5);
    benchmark::Shutdown();
    return 0;
}
