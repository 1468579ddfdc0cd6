// What the renderer charges for covering the 1024 x 768 back buffer once, by how the pixels
// are shaded: a plain colour, a picture, a picture blended over what is there. On a software
// renderer every stage frame is a handful of such passes (background, blur steps, composite,
// fades), so these figures are the floor a stage frame's cost is built from.

#include "engine/platform/game_window.hpp"
#include "engine/platform/gl_render_device.hpp"
#include "engine/platform/message_box.hpp"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

using namespace Karst::Platform;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
/// Passes drawn in each frame, so that the clear and present weigh little in the figure.
constexpr int kPassesPerFrame = 10;

enum class Shading { PlainColour, Picture, BlendedPicture };

/// A picture of noise, so that no texel repeats its neighbour and filtering has work to do.
Image NoisePicture() {
    Image picture{kWidth, kHeight, {}};
    picture.rgba.resize(static_cast<std::size_t>(kWidth) * kHeight * 4);
    std::uint32_t seed = 12345u;
    for (std::uint8_t& channel : picture.rgba) {
        seed = seed * 1664525u + 1013904223u;
        channel = static_cast<std::uint8_t>(seed >> 24);
    }
    return picture;
}

void SetShading(RenderStates& states, Shading shading) {
    states.cullMode = CullMode::None;
    states.depthEnable = false;
    states.colourOperation =
        shading == Shading::PlainColour ? TextureOperation::SelectDiffuse : TextureOperation::Modulate;
    states.alphaOperation = TextureOperation::Modulate;
    states.alphaBlendEnable = shading == Shading::BlendedPicture;
    states.sourceBlend = BlendFactor::SourceAlpha;
    states.destinationBlend = BlendFactor::InverseSourceAlpha;
}

void FullScreenPasses(benchmark::State& state, Shading shading) {
    SetMessageBoxesEnabled(false);
    auto window = GameWindow::Open("bench", kWidth, kHeight, false);
    if (window == nullptr) {
        state.SkipWithError("no display (try SDL_VIDEODRIVER=offscreen)");
        return;
    }
    GlRenderDeviceFactory factory(window.get(), kWidth, kHeight, false);
    auto device = factory.CreateDevice(DeviceType::Hardware, true);
    if (device == nullptr) {
        state.SkipWithError("no OpenGL 3.3 device");
        return;
    }
    const TextureId picture = device->CreateTexture(NoisePicture());
    // Half-transparent white: the picture shows through, and blending has both sides to mix.
    constexpr std::uint32_t kDiffuse = 0x80FFFFFFu;
    const std::array<ScreenVertex, 4> quad{{{0, 0, 0, kDiffuse, 0, 0},
                                            {kWidth, 0, 0, kDiffuse, 1, 0},
                                            {kWidth, kHeight, 0, kDiffuse, 1, 1},
                                            {0, kHeight, 0, kDiffuse, 0, 1}}};
    for (auto _ : state) {
        device->Clear(0xFF000000u, 1.0f);
        if (device->BeginScene()) {
            SetShading(device->States(), shading);
            device->SetTexture(shading == Shading::PlainColour ? kNoTexture : picture);
            for (int pass = 0; pass < kPassesPerFrame; ++pass) {
                device->DrawScreenQuad(quad);
            }
            device->EndScene();
        }
        device->Present();
    }
    // Read back once so the last frame is known to have finished.
    Image lastFrame;
    device->ReadBackBuffer(lastFrame);
    device->SetTexture(kNoTexture);
    device->DestroyTexture(picture);
}
BENCHMARK_CAPTURE(FullScreenPasses, PlainColour, Shading::PlainColour)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(FullScreenPasses, Picture, Shading::Picture)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(FullScreenPasses, BlendedPicture, Shading::BlendedPicture)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

} // namespace
