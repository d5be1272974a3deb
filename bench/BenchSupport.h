// Shared by the benchmark programs that print ratios of their figures at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

}  // namespace bench
