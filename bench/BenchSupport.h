// Shared by the benchmark programs: the reporter that keeps their figures for the ratios
// printed at the end, the common main, the ratio lines, and the world of a local game server
// with its asset catalog.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devserver {
class DevServer;
}
namespace host {
class Texture2D;
}

namespace bench {

// Keeps each benchmark's real time per iteration, in seconds, so that main can print the
// ratios: with --benchmark_repetitions, the median of the repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            const bool median = aggregate && run.aggregate_name == "median";
            if ((aggregate && !median) || (!aggregate && run.iterations <= 0)) continue;
            const std::string name = run.run_name.str();
            if (!median && medians_.count(name) > 0) continue;
            seconds_[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (median) medians_.insert(name);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The kept time of `name` (as run_name prints it, "BM_X/8/real_time"), if it ran.
    std::optional<double> Seconds(const std::string& name) const {
        const auto it = seconds_.find(name);
        if (it == seconds_.end()) return std::nullopt;
        return it->second;
    }

    // `figure`'s time over `baseline`'s, if both ran and the baseline took any time.
    std::optional<double> Ratio(const std::string& figure, const std::string& baseline) const {
        const auto a = Seconds(figure), b = Seconds(baseline);
        if (!a || !b || *b <= 0) return std::nullopt;
        return *a / *b;
    }

private:
    std::map<std::string, double> seconds_;
    std::set<std::string> medians_;
};

// The common main of a benchmark program: reads the command line (1 on an argument the library
// does not know), runs `setUp`, runs the selected benchmarks through a RatioReporter, hands it to
// `report` to print the ratios and shuts the library down; 0 once done.
int RunBenchmarks(int argc, char** argv, const std::function<void(const RatioReporter&)>& report);
int RunBenchmarks(int argc, char** argv, const std::function<void()>& setUp,
                  const std::function<void(const RatioReporter&)>& report);

// The command line with the runs of repeated benchmarks taken in turns, in a random order, so
// that a spell of the machine's other work falls on a figure and its baseline alike; a flag
// given on the command line wins. Ends in a null pointer, which the count leaves out.
std::vector<char*> ArgsTakingTurns(int argc, char** argv);

// A new folder of this run's own, named from `prefix`, for a store a benchmark saves to: in memory
// where the system has a folder there, since a sync to disk takes as long as the rest of the
// machine's writes make it, and once took a second where it takes ten milliseconds.
std::filesystem::path PrivateFolder(const std::string& prefix);

// Which way a target bounds its figure: a ratio of times at most the target, or a ratio of
// rates (the baseline's time over the figure's) at least it.
enum class Bound { AtMost, AtLeast };

// One printed ratio: `figure`'s time over `baseline`'s (the other way round for a rate bound at
// least its target), and where `target` is above zero, whether the ratio stays within it.
struct RatioLine {
    const char* figure;
    const char* baseline;
    double target = 0;
    Bound bound = Bound::AtMost;
};

// How the ratio lines are laid out: the names padded to their columns, the ratio's width and
// digits, and when `timeDigits` is not negative both times in microseconds after it.
struct RatioColumns {
    int figureWidth = 0;
    int baselineWidth = 0;
    int ratioWidth = 5;
    int ratioDigits = 2;
    int timeDigits = -1;
    // Appended to both names to find their runs ("/real_time"); the lines print the bare names.
    const char* runSuffix = "";
};

// Prints a line for each pair of `lines` that both ran; a line with a target whose runs are
// missing is printed as not measured, and so not met.
void PrintRatios(const RatioReporter& reporter, std::initializer_list<RatioLine> lines,
                 const RatioColumns& columns);

// Prints "`what`: value" and, where `target` is above zero, the target and "met" or "NOT MET",
// the form `make bench` gathers into its table. A missing value is not measured, and not met.
void PrintFigure(const std::string& what, std::optional<double> value, double target = 0,
                 Bound bound = Bound::AtMost, int digits = 2);

// The alpha of a picture from NoisyPicture: opaque, falling off over the 16 pixels at the
// edges, or that and at most 200 on every third diagonal.
enum class PictureAlpha { Opaque, SoftEdges, SoftEdgesDithered };

// Gradients with noise on top, like a photo, the same for the same seed.
std::shared_ptr<host::Texture2D> NoisyPicture(int w, int h, unsigned seed,
                                              PictureAlpha alpha = PictureAlpha::Opaque);

// libpng alone, as the host's encoder is set up (level 1, the sub filter): `rows` rows of `t`
// from `firstRow` up, the top one first. Empty if libpng failed.
std::vector<std::uint8_t> BareEncodePng(const host::Texture2D& t, int firstRow, int rows);

// One frame of the engine once the worker pool has nothing left to do.
void Frame();

// Runs frames until `done` holds, 20000 at the most; whether it holds.
template <class Done>
bool FramesUntil(Done done) {
    for (int i = 0; i < 20000 && !done(); ++i) Frame();
    return done();
}

// A local game server with its data in `dataDir` and a silent log, started with the benchmarks'
// own keys.
std::unique_ptr<devserver::DevServer> StartDevServer(const std::filesystem::path& dataDir);

// Routes the asset loads of "http://localhost" addresses to `server`'s sample assets and loads
// their catalog; whether it loaded.
bool LoadCatalog(const devserver::DevServer& server);

}  // namespace bench
