#pragma once

#include "engine/platform/render_device.hpp"

// The device of --headless runs: no window, no OpenGL. States and transforms are kept
// so that everything the game computes while drawing still happens.
namespace Karst::Platform {

class HeadlessRenderDevice final : public RenderDevice {
public:
    HeadlessRenderDevice(int backBufferWidth, int backBufferHeight)
        : RenderDevice(backBufferWidth, backBufferHeight) {}

    void Clear(std::uint32_t, float) override {}
    bool BeginScene() override { return true; }
    void EndScene() override {}
    void Present() override {}
    void DrawScreenQuad(const std::array<ScreenVertex, 4>&) override {}
    bool ReadBackBuffer(Image&) const override { return false; }
    bool IsHeadless() const override { return true; }
};

} // namespace Karst::Platform
