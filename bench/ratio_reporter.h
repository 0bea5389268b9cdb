// The console table of a benchmark run, keeping each benchmark's time per iteration so that a
// binary can print its "ratio" lines after the table.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace qx_bench {

// Prints the table as usual and keeps each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                times_[r.benchmark_name()] = r.GetAdjustedRealTime();
            }
        }
    }
    const std::map<std::string, double>& Times() const { return times_; }

private:
    std::map<std::string, double> times_;
};

// One of our benchmarks and the baseline it is measured against.
struct RatioPair {
    const char* ours;
    const char* base;
};

// Prints "ratio <ours>/<base>: x" per pair, x = baseline time / our time (higher is better);
// the names lose their "BM_" prefix. Pairs with a missing or failed run are skipped.
inline void PrintRatios(const RatioReporter& reporter, std::initializer_list<RatioPair> pairs,
                        int decimals = 2) {
    const auto& times = reporter.Times();
    for (const RatioPair& p : pairs) {
        const auto o = times.find(p.ours), b = times.find(p.base);
        if (o != times.end() && b != times.end() && o->second > 0) {
            std::printf("ratio %s/%s: %.*f\n", p.ours + 3, p.base + 3, decimals,
                        b->second / o->second);
        }
    }
    std::fflush(stdout);
}

// Runs the registered benchmarks into reporter; false when the arguments were not understood.
inline bool RunBenchmarks(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return false;
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

// The main of a benchmark binary: runs the registered benchmarks, then prints the ratio lines.
inline int RunWithRatios(int argc, char** argv, std::initializer_list<RatioPair> pairs,
                         int decimals = 2) {
    RatioReporter reporter;
    if (!RunBenchmarks(argc, argv, reporter)) {
        return 1;
    }
    PrintRatios(reporter, pairs, decimals);
    return 0;
}

// One comparison printed under a name of its own: "ratio <name>: x", x = the baseline's time over
// ours, for benchmarks named as the reporter lists them (with any "/iterations:N" suffix).
struct NamedRatio {
    const char* name;
    const char* ours;
    const char* base;
};

// A comparison of summed times: x = the sum of the baselines' times over the sum of ours, for
// comparisons made over several inputs, one benchmark pair per input.
struct SummedRatio {
    const char* name;
    std::vector<const char*> ours;
    std::vector<const char*> base;
};

// Prints "ratio <name>: x" per comparison; one with a missing or failed run is skipped.
inline void PrintSummedRatios(const RatioReporter& reporter, const std::vector<SummedRatio>& ratios,
                              int decimals = 2) {
    const auto& times = reporter.Times();
    auto sum = [&times](const std::vector<const char*>& names, double& total) {
        total = 0;
        for (const char* n : names) {
            const auto t = times.find(n);
            if (t == times.end()) {
                return false;
            }
            total += t->second;
        }
        return true;
    };
    for (const SummedRatio& r : ratios) {
        double ours = 0, base = 0;
        if (sum(r.ours, ours) && sum(r.base, base) && ours > 0) {
            std::printf("ratio %s: %.*f\n", r.name, decimals, base / ours);
        }
    }
    std::fflush(stdout);
}

// The main of a benchmark binary whose ratio lines compare sums of times.
inline int RunWithSummedRatios(int argc, char** argv, const std::vector<SummedRatio>& ratios,
                               int decimals = 2) {
    RatioReporter reporter;
    if (!RunBenchmarks(argc, argv, reporter)) {
        return 1;
    }
    PrintSummedRatios(reporter, ratios, decimals);
    return 0;
}

// The main of a benchmark binary whose ratio lines carry their own names.
inline int RunWithNamedRatios(int argc, char** argv, std::initializer_list<NamedRatio> ratios,
                              int decimals = 2) {
    std::vector<SummedRatio> summed;
    for (const NamedRatio& r : ratios) {
        summed.push_back({r.name, {r.ours}, {r.base}});
    }
    return RunWithSummedRatios(argc, argv, summed, decimals);
}

} // namespace qx_bench
