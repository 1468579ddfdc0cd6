// Stage 1 as a player runs it: the play scene with the terrain, the player following the
// end-to-end route through the depth levels (layer switches included), the camera, the HUD and
// the depth-of-field capture, for 3,000 frames. Headless it measures the game's logic; on
// screen (SDL_VIDEODRIVER=offscreen on Mesa's software renderer) the whole frame, to be set
// against EmptyFrame and the 33.3 ms budget.

#include "app/game.hpp"
#include "bench_support.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

namespace {

constexpr int kFrames = 3000;

Automation::LaunchOptions StageOneRun(bool headless) {
    Automation::LaunchOptions options;
    options.headless = headless;
    options.uncapped = true;
    options.mute = true;
    options.frameLimit = kFrames;
    options.startScene = "play";
    options.inputScriptPath = std::string(QUILLOWBY_SOURCE_DIR) + "/tests/e2e/stage1_route.txt";
    return options;
}

void StageOneFrames(benchmark::State& state, bool headless) {
    const auto previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(QUILLOWBY_DATA_ROOT);
    double wallMilliseconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Game game(StageOneRun(headless));
        if (game.Run() != 0) {
            state.SkipWithError("the game could not start (a display for the on-screen run?)");
            break;
        }
        const double elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        wallMilliseconds += elapsed;
        state.SetIterationTime(elapsed / 1000.0 / kFrames);
    }
    std::filesystem::current_path(previousFolder);
    const auto frames = static_cast<std::int64_t>(state.iterations()) * kFrames;
    state.counters["ms_per_frame"] = wallMilliseconds / static_cast<double>(frames);
    state.counters["share_of_frame_budget"] = ShareOfFrameBudget(wallMilliseconds, frames);
}

void StageOneHeadless(benchmark::State& state) {
    StageOneFrames(state, true);
}
void StageOneOnScreen(benchmark::State& state) {
    StageOneFrames(state, false);
}

BENCHMARK(StageOneHeadless)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(StageOneOnScreen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace
