// What a player waits for and what the game holds: the time from starting the program to the
// end of the first frame of stage 1, and the largest memory the process took while playing
// along stage 1's route. Both run the game's own binary as a child process, on screen (with
// SDL_VIDEODRIVER=offscreen on machines without a display), so the figures are the whole
// program's and nothing the benchmark itself loaded is counted.

#include "bench_support.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct ChildRun {
    bool succeeded = false;
    double wallMilliseconds = 0.0;
    double peakMegabytes = 0.0;
};

constexpr auto kPollInterval = std::chrono::milliseconds(10);

/// The largest resident memory a running process has had (VmHWM), in megabytes; 0 once it is gone.
double PeakMegabytesOf(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
        }
    }
    return 0.0;
}

/// Runs the game with arguments from the build's data root; waits for it to end.
ChildRun RunGame(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(),
                     {QUILLOWBY_GAME_BINARY, "--data", QUILLOWBY_DATA_ROOT, "--uncapped", "--mute"});
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return {};
    }
    // The peak is read from the running game itself: the peak the kernel reports at its end
    // starts from this process's, which the in-process benchmarks have already raised.
    ChildRun run;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        run.peakMegabytes = std::max(run.peakMegabytes, PeakMegabytesOf(child));
        std::this_thread::sleep_for(kPollInterval);
    }
    run.wallMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

/// Times the game run with arguments once per iteration and reports its peak memory.
void MeasureGameRuns(benchmark::State& state, const std::vector<std::string>& arguments) {
    for (auto _ : state) {
        const ChildRun run = RunGame(arguments);
        if (!run.succeeded) {
            state.SkipWithError("the game did not run (a display for the on-screen run?)");
            break;
        }
        state.SetIterationTime(run.wallMilliseconds / 1000.0);
        state.counters["peak_MB"] = run.peakMegabytes;
    }
}

void StartToFirstFrameOfPlay(benchmark::State& state) {
    // One frame and the shutdown after it: the figure is an upper bound of the wait.
    MeasureGameRuns(state, {"--start", "play", "--frames", "1"});
}
BENCHMARK(StartToFirstFrameOfPlay)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void PeakMemoryAlongStageOne(benchmark::State& state) {
    MeasureGameRuns(state, {"--start", "play", "--frames", "900", "--input",
                            std::string(QUILLOWBY_SOURCE_DIR) + "/tests/e2e/stage1_route.txt"});
}
BENCHMARK(PeakMemoryAlongStageOne)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace
