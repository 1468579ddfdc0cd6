// The cost of a stage-sized frame: 200 textured boards in 10 depth levels drawn through the
// depth-of-field shader (silhouettes in front, plain at the player's level, faded behind),
// with the scene capture, the half-size blur chain and the composite, at 1024 x 768. Compare
// with EmptyFrame of frame_bench.cpp, measured in the same run.

#include "engine/graphics/board_polygon.hpp"
#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/depth_of_field.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/platform/effect.hpp"
#include "engine/platform/game_window.hpp"
#include "engine/platform/gl_render_device.hpp"
#include "engine/platform/message_box.hpp"
#include "engine/platform/render_device.hpp"

#include <benchmark/benchmark.h>
#include <glm/ext/matrix_transform.hpp>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kBoards = 200;
constexpr int kLevels = 10;
constexpr double kFrameBudgetMilliseconds = 1000.0 / 30.0;

using Karst::DirectX::Primitive::BoardVertex;

/// A 64 x 64 picture with a soft checker, standing in for a stage piece.
Karst::Platform::Image BoardPicture() {
    Karst::Platform::Image image{64, 64, {}};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            image.rgba.insert(image.rgba.end(), {std::uint8_t(light ? 230 : 120), std::uint8_t(light ? 180 : 90),
                                                 std::uint8_t(light ? 160 : 70), 255});
        }
    }
    return image;
}

void StageFrame(benchmark::State& state) {
    Karst::Platform::SetMessageBoxesEnabled(false);
    std::filesystem::current_path(QUILLOWBY_SOURCE_DIR);
    auto window = Karst::Platform::GameWindow::Open("bench", kWidth, kHeight, false);
    if (window == nullptr) {
        state.SkipWithError("no display (try SDL_VIDEODRIVER=offscreen)");
        return;
    }
    Karst::DirectX::Manager manager;
    Karst::Platform::GlRenderDeviceFactory factory(window.get(), kWidth, kHeight, false);
    if (!manager.CreateDevice(false, factory, kWidth, kHeight)) {
        state.SkipWithError("no OpenGL 3.3 device");
        return;
    }
    Karst::Platform::RenderDevice& device = *Karst::DirectX::Manager::context.device;
    Karst::DirectX::Camera::Manager camera;
    camera.Init();
    camera.eye = {0, 5, -40};
    camera.lookAt = {0, 5, 0};
    camera.Update();
    Karst::DirectX::Shader::DepthOfField shader;
    if (!shader.Load()) {
        state.SkipWithError("the depth-of-field effect does not load");
        return;
    }
    Karst::Platform::Effect& effect = *shader.GetEffect();
    effect.SetFloat("g_fActiveDepthZ", 2.0f);
    effect.SetFloat("g_fLayerDistance", 1.0f);
    effect.SetVector("g_v4BGColor", {1.0f, 0.7f, 0.7f, 1.0f});
    effect.SetInt("DRAW_BG_LAYER_NUM", kLevels);
    const auto texture = device.CreateTexture(BoardPicture());

    const auto drawStage = [&] {
        for (int board = 0; board < kBoards; ++board) {
            const int level = board % kLevels;
            const int pass = level < 2 ? 1 : (level == 2 ? 0 : 2);
            const float z = static_cast<float>(kLevels - 1 - level);
            const BoardVertex fan[4] = {{-2, -2, 0, 0xFFFFFFFFu, 0, 1}, {-2, 2, 0, 0xFFFFFFFFu, 0, 0},
                                        {2, 2, 0, 0xFFFFFFFFu, 1, 0}, {2, -2, 0, 0xFFFFFFFFu, 1, 1}};
            effect.SetFloat("g_fDepthZ", z + 0.1f);
            shader.SetWorld(glm::translate(glm::mat4(1.0f), {static_cast<float>(board % 20) * 3 - 30,
                                                              static_cast<float>(board / 20) * 2, z}));
            shader.SetTexture(texture);
            shader.SetPass(pass);
            shader.Begin();
            device.DrawUserPrimitives(Karst::Platform::PrimitiveType::TriangleFan,
                                     Karst::DirectX::Primitive::BoardVertexLayout(), fan, 4);
            shader.End();
        }
    };

    Karst::Platform::Image lastFrame;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        device.Clear(0xFF4080FFu, 1.0f);
        if (device.BeginScene()) {
            shader.BeginCapture();
            drawStage();
            shader.EndCapture();
            device.EndScene();
        }
        device.Present();
    }
    device.ReadBackBuffer(lastFrame);
    const double wallMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["share_of_frame_budget"] =
        wallMilliseconds / (static_cast<double>(state.iterations()) * kFrameBudgetMilliseconds);
    device.DestroyTexture(texture);
}
BENCHMARK(StageFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
