// The baseline every later frame is measured against: what an empty frame costs (clear and
// present of the 1024 x 768 back buffer), and how much processor the frame clock burns while
// it waits for the next frame. Run with SDL_VIDEODRIVER=offscreen for figures comparable
// to CI's machines.

#include "bench_support.hpp"
#include "engine/platform/frame_clock.hpp"
#include "engine/platform/game_window.hpp"
#include "engine/platform/gl_render_device.hpp"
#include "engine/platform/message_box.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

void EmptyFrame(benchmark::State& state) {
    Karst::Platform::SetMessageBoxesEnabled(false);
    auto window = Karst::Platform::GameWindow::Open("bench", kWidth, kHeight, false);
    if (window == nullptr) {
        state.SkipWithError("no display (try SDL_VIDEODRIVER=offscreen)");
        return;
    }
    Karst::Platform::GlRenderDeviceFactory factory(window.get(), kWidth, kHeight, false);
    auto device = factory.CreateDevice(Karst::Platform::DeviceType::Hardware, true);
    if (device == nullptr) {
        state.SkipWithError("no OpenGL 3.3 device");
        return;
    }
    Karst::Platform::Image lastFrame;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        device->Clear(0xFF4080FFu, 1.0f);
        if (device->BeginScene()) {
            device->EndScene();
        }
        device->Present();
    }
    // Read back once so the last frame is known to have finished.
    device->ReadBackBuffer(lastFrame);
    const double wallMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["share_of_frame_budget"] = ShareOfFrameBudget(wallMilliseconds, state.iterations());
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void FrameClockWait(benchmark::State& state) {
    Karst::Platform::SystemClock clock;
    std::uint64_t last = clock.NowMilliseconds();
    const double cpuBefore = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) {
        Karst::Platform::WaitNextFrame(last, 30, clock);
    }
    // The frames last a budget each, so the processor's share of them is its share of a core.
    const double cpuMilliseconds = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
    state.counters["cpu_share_of_a_core"] = ShareOfFrameBudget(cpuMilliseconds, state.iterations());
}
BENCHMARK(FrameClockWait)->Unit(benchmark::kMillisecond)->Iterations(90)->UseRealTime();

} // namespace
