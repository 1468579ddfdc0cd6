#pragma once

#include "engine/platform/render_states.hpp"

#include <glm/mat4x4.hpp>

#include <array>
#include <cstdint>
#include <vector>

// The drawing device the engine talks to. It keeps Direct3D's conventions at its
// interface (left-handed world, row-vector matrices stored so that element [3] is the
// translation row, depth 0 to 1, screen pixels from the top left); only the OpenGL
// implementation converts to OpenGL's. The headless device keeps every state and
// transform but draws nothing, so game logic runs the same without a display.
namespace Karst::Platform {

enum class TransformKind { World, View, Projection };

/// A vertex already in screen pixels (x right, y down), depth 0 to 1.
struct ScreenVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::uint32_t colour = 0xFFFFFFFFu; // ARGB
    float u = 0.0f;
    float v = 0.0f;
};

/// An RGBA image, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class RenderDevice {
public:
    RenderDevice(int backBufferWidth, int backBufferHeight);
    virtual ~RenderDevice() = default;
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    /// The states the next draw uses; write them directly.
    RenderStates& States() { return states; }
    const RenderStates& States() const { return states; }

    /// Sets one of the three transforms (Direct3D layout).
    void SetTransform(TransformKind kind, const glm::mat4& matrix);
    const glm::mat4& GetTransform(TransformKind kind) const;
    const Viewport& GetViewport() const { return viewport; }
    int BackBufferWidth() const { return viewport.width; }
    int BackBufferHeight() const { return viewport.height; }

    /// Fills the back buffer with an ARGB colour and the depth buffer with depth.
    virtual void Clear(std::uint32_t argb, float depth) = 0;
    /// Starts drawing into the back buffer; false means nothing may be drawn this frame.
    virtual bool BeginScene() = 0;
    virtual void EndScene() = 0;
    /// Shows the back buffer in the window, scaled with its aspect kept.
    virtual void Present() = 0;
    /// Draws a quad given as a triangle fan of four screen vertices, untextured.
    virtual void DrawScreenQuad(const std::array<ScreenVertex, 4>& fan) = 0;
    /// Copies the back buffer; false when there is none (headless).
    virtual bool ReadBackBuffer(Image& image) const = 0;
    virtual bool IsHeadless() const = 0;

private:
    RenderStates states;
    Viewport viewport;
    std::array<glm::mat4, 3> transforms;
};

} // namespace Karst::Platform
