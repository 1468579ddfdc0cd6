// Runs the benchmarks asked for on the command line, then prints one summary table: each
// figure beside its budget and, for frame costs, as a multiple of the empty frame measured in
// the same run, so two runs (before and after a change, or two machines) compare line by line.

#include "bench_support.hpp"
#include "engine/platform/allocator_tuning.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// One line of the summary. The value read from the named benchmark's run must be in the same unit
// as the budget, since the two are divided without conversion.
struct SummaryRow {
    const char* figure;
    const char* benchmark;
    /// The counter reported, or null for the benchmark's own time per iteration.
    const char* counter;
    double budget;
    const char* unit;
    bool comparedWithEmptyFrame;
};

constexpr double kSimulationBudgetMilliseconds = 0.5;
// A fraction, not a percentage: 0.01 is one hundredth of a core.
constexpr double kWaitBudgetShareOfACore = 0.01;
constexpr double kStartUpBudgetMilliseconds = 2000.0;
constexpr double kMemoryBudgetMegabytes = 300.0;

// Printed in this order. Names must match the registered ones exactly, with the case of a
// BENCHMARK_CAPTURE after the slash; a row without a match is left out silently. Rows compared
// with the empty frame have to be in milliseconds, because the multiple divides by the empty
// frame's time.
constexpr SummaryRow kRows[] = {
    {"empty frame (clear and present)", "EmptyFrame", nullptr, kFrameBudgetMilliseconds, "ms", true},
    {"wait between frames, share of a core", "FrameClockWait", "cpu_share_of_a_core", kWaitBudgetShareOfACore,
     "", false},
    {"10 full-screen passes, plain colour", "FullScreenPasses/PlainColour", nullptr, kFrameBudgetMilliseconds,
     "ms", true},
    {"10 full-screen passes, picture", "FullScreenPasses/Picture", nullptr, kFrameBudgetMilliseconds, "ms",
     true},
    {"10 full-screen passes, blended picture", "FullScreenPasses/BlendedPicture", nullptr,
     kFrameBudgetMilliseconds, "ms", true},
    {"stage-sized frame, 200 boards", "StageFrame", nullptr, kFrameBudgetMilliseconds, "ms", true},
    {"stage 1 headless, per frame after loading", "StageOneHeadless", "ms_per_frame",
     kSimulationBudgetMilliseconds, "ms", false},
    {"stage 1 on screen, p50", "StageOneOnScreen", "p50_ms", kFrameBudgetMilliseconds, "ms", true},
    {"stage 1 on screen, p95", "StageOneOnScreen", "p95_ms", kFrameBudgetMilliseconds, "ms", true},
    {"stage 1 on screen, slowest", "StageOneOnScreen", "max_ms", kFrameBudgetMilliseconds, "ms", true},
    {"stage 1, automatic render scale, p50", "StageOneAutomaticScale", "p50_ms", kFrameBudgetMilliseconds,
     "ms", true},
    {"stage 1, automatic render scale, p95", "StageOneAutomaticScale", "p95_ms", kFrameBudgetMilliseconds,
     "ms", true},
    {"boss stage headless, per frame after loading", "BossStageHeadless", "ms_per_frame",
     kSimulationBudgetMilliseconds, "ms", false},
    {"boss stage on screen, p50", "BossStageOnScreen", "p50_ms", kFrameBudgetMilliseconds, "ms", true},
    {"boss stage on screen, p95", "BossStageOnScreen", "p95_ms", kFrameBudgetMilliseconds, "ms", true},
    {"boss stage on screen, slowest", "BossStageOnScreen", "max_ms", kFrameBudgetMilliseconds, "ms", true},
    {"start to first frame of play", "StartToFirstFrameOfPlay", nullptr, kStartUpBudgetMilliseconds, "ms",
     false},
    {"peak memory along stage 1", "PeakMemoryAlongStageOne", "peak_MB", kMemoryBudgetMegabytes, "MB", false},
};

/// The console's report, with every run kept for the summary.
class SummaryReporter final : public benchmark::ConsoleReporter {
public:
    // The base class still prints its usual report. A run that ended in SkipWithError is not kept,
    // so its row is absent from the summary instead of showing a zero.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred) {
                // function_name carries no suffix such as real_time or min_time, so the short
                // names in kRows match. A later run under the same name replaces the earlier one.
                kept[run.run_name.function_name] = run;
            }
        }
    }

    void PrintSummary() const {
        const Run* empty = Find("EmptyFrame");
        std::printf("\n%-40s %12s %10s %10s %16s\n", "figure", "value", "budget", "of budget",
                    "x empty frame");
        for (const SummaryRow& row : kRows) {
            const Run* run = Find(row.benchmark);
            if (run == nullptr) {
                continue;
            }
            const double value = ValueOf(*run, row.counter);
            std::printf("%-40s %9.3f %-2s %10.3f %9.0f%%", row.figure, value, row.unit, row.budget,
                        100.0 * value / row.budget);
            // Without a measured EmptyFrame the last column stays blank. A 12 ms figure over a 4
            // ms empty frame prints 3.0x, and the empty frame's own row prints 1.0x.
            if (row.comparedWithEmptyFrame && empty != nullptr && ValueOf(*empty, nullptr) > 0.0) {
                std::printf(" %15.1fx", value / ValueOf(*empty, nullptr));
            }
            std::printf("\n");
        }
    }

private:
    const Run* Find(const std::string& name) const {
        const auto found = kept.find(name);
        return found == kept.end() ? nullptr : &found->second;
    }

    // GetAdjustedRealTime is per iteration in the unit the benchmark was registered with, so the
    // ms rows read this way rely on Unit(kMillisecond). An absent counter reads as 0.0 and its row
    // is still printed.
    static double ValueOf(const Run& run, const char* counter) {
        if (counter == nullptr) {
            return run.GetAdjustedRealTime();
        }
        const auto found = run.counters.find(counter);
        return found == run.counters.end() ? 0.0 : static_cast<double>(found->second);
    }

    std::map<std::string, Run> kept;
};

} // namespace

int main(int argc, char** argv) {
    // The stages played in this process allocate as the game's own binary does.
    Karst::Platform::KeepLargeBuffersForReuse();
    // Initialize takes the flags it knows out of argv; whatever is left over ends the program
    // before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    SummaryReporter reporter;
    // The reporter still belongs to main, so the runs it kept are there for PrintSummary
    // afterwards.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
