// The stages as a player runs them, each along its end-to-end script: stage 1's route through
// the depth levels (layer switches, items, enemies) and the boss stage from the curtains to the
// clear (the boss, its drops, the papier-mache figures and their minions, the final layer move).
// Headless it measures the game's logic, loading left out; on screen (SDL_VIDEODRIVER=offscreen on Mesa's
// software renderer) the whole frame, to be set against EmptyFrame and the 33.3 ms budget: the run's trace
// gives each frame's cost from update to the end of the present, summed up as p50, p95 and the slowest frame.

#include "app/game.hpp"
#include "bench_support.hpp"
#include "frame_costs.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace {

/// A stage played from its start scene along an input script for a number of frames.
struct PlayedStage {
    const char* startScene;
    const char* script;
    int frames;
};

constexpr PlayedStage kStageOneRoute{"play", "stage1_route.txt", 3000};
constexpr PlayedStage kBossStageClear{"stage3", "stage3_clear.txt", 1980};

/// How the frames are made: only simulated, drawn at full resolution, or drawn at the resolution
/// the game lowers while a software renderer falls behind (as a player's run does).
enum class Drawing { Headless, OnScreen, OnScreenAutomaticScale };

Automation::LaunchOptions RunOf(const PlayedStage& stage, int frames, Drawing drawing,
                                const std::filesystem::path& trace) {
    const bool headless = drawing == Drawing::Headless;
    Automation::LaunchOptions options;
    options.headless = headless;
    options.automaticRenderScale = drawing == Drawing::OnScreenAutomaticScale;
    options.uncapped = true;
    options.mute = true;
    options.frameLimit = frames;
    options.startScene = stage.startScene;
    options.inputScriptPath = std::string(QUILLOWBY_SOURCE_DIR) + "/tests/e2e/" + stage.script;
    // The trace gives the on-screen frame costs; headless, its writing would only be counted in.
    if (!headless) {
        options.tracePath = trace.string();
    }
    return options;
}

/// The wall time of one run of the stage for `frames` frames, loading included; nothing when the
/// game could not start.
std::optional<double> PlayMilliseconds(const PlayedStage& stage, int frames, Drawing drawing,
                                       const std::filesystem::path& trace) {
    const auto start = std::chrono::steady_clock::now();
    Game game(RunOf(stage, frames, drawing, trace));
    if (game.Run() != 0) {
        return std::nullopt;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// What the run's loading costs, to be taken off its wall time: nothing on screen, where the
/// trace gives each frame's own cost. Headless, loading outweighs hundreds of simulated frames;
/// a run of one frame measures it, after a first one that pays for the cold file cache.
std::optional<double> LoadingMilliseconds(const PlayedStage& stage, Drawing drawing,
                                          const std::filesystem::path& trace) {
    if (drawing != Drawing::Headless) {
        return 0.0;
    }
    const bool warmedUp = PlayMilliseconds(stage, 1, drawing, trace).has_value();
    return warmedUp ? PlayMilliseconds(stage, 1, drawing, trace) : std::nullopt;
}

void PlayedStageFrames(benchmark::State& state, const PlayedStage& stage, Drawing drawing) {
    const auto previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(QUILLOWBY_DATA_ROOT);
    const std::filesystem::path trace =
        std::filesystem::temp_directory_path() / "quillowby_bench_trace.jsonl";
    double wallMilliseconds = 0.0;
    double loadingMilliseconds = 0.0;
    for (auto _ : state) {
        const std::optional<double> loading = LoadingMilliseconds(stage, drawing, trace);
        const std::optional<double> elapsed =
            loading ? PlayMilliseconds(stage, stage.frames, drawing, trace) : std::nullopt;
        if (!elapsed) {
            state.SkipWithError("the game could not start (a display for the on-screen run?)");
            break;
        }
        wallMilliseconds += *elapsed - *loading;
        loadingMilliseconds += *loading;
        state.SetIterationTime((*elapsed - *loading) / 1000.0 / stage.frames);
    }
    std::filesystem::current_path(previousFolder);
    const auto iterations = static_cast<double>(state.iterations());
    const auto frames = static_cast<std::int64_t>(state.iterations()) * stage.frames;
    state.counters["ms_per_frame"] = wallMilliseconds / static_cast<double>(frames);
    state.counters["share_of_frame_budget"] = ShareOfFrameBudget(wallMilliseconds, frames);
    if (drawing == Drawing::Headless) {
        state.counters["loading_ms"] = loadingMilliseconds / iterations;
    } else {
        const FrameCostSummary costs = Summarise(ReadTracedFrameCosts(trace));
        state.counters["p50_ms"] = costs.p50;
        state.counters["p95_ms"] = costs.p95;
        state.counters["max_ms"] = costs.max;
        std::filesystem::remove(trace);
    }
}

void StageOneHeadless(benchmark::State& state) {
    PlayedStageFrames(state, kStageOneRoute, Drawing::Headless);
}
void StageOneOnScreen(benchmark::State& state) {
    PlayedStageFrames(state, kStageOneRoute, Drawing::OnScreen);
}
void StageOneAutomaticScale(benchmark::State& state) {
    PlayedStageFrames(state, kStageOneRoute, Drawing::OnScreenAutomaticScale);
}
void BossStageHeadless(benchmark::State& state) {
    PlayedStageFrames(state, kBossStageClear, Drawing::Headless);
}
void BossStageOnScreen(benchmark::State& state) {
    PlayedStageFrames(state, kBossStageClear, Drawing::OnScreen);
}

BENCHMARK(StageOneHeadless)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(StageOneOnScreen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(StageOneAutomaticScale)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BossStageHeadless)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BossStageOnScreen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace
