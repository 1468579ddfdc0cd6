#pragma once

#include "engine/platform/effect.hpp"
#include "engine/platform/effect_source.hpp"
#include "engine/platform/gpu_handles.hpp"
#include "engine/platform/render_states.hpp"
#include "engine/platform/vertex_layout.hpp"

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The drawing device the engine talks to. It keeps Direct3D's conventions at its
// interface (left-handed world, row-vector matrices stored so that element [3] is the
// translation row, depth 0 to 1, screen pixels and texture coordinates from the top left);
// only the OpenGL implementation converts to OpenGL's. The headless device keeps every
// state, transform and parameter but draws nothing, so game logic runs the same without
// a display.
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
    /// The region of the current render target drawn into.
    void SetViewport(const Viewport& area) { viewport = area; }
    const Viewport& GetViewport() const { return viewport; }
    int BackBufferWidth() const { return bufferWidth; }
    int BackBufferHeight() const { return bufferHeight; }
    /// The texture the built-in shading samples (stage 0); kNoTexture reads as opaque white.
    void SetTexture(TextureId texture) { boundTexture = texture; }
    TextureId GetTexture() const { return boundTexture; }

    /// While set, draws still run (and whatever they advance still advances) but no pixel is
    /// drawn or cleared: for drawing that is erased before anyone sees it.
    virtual void SetDrawingDiscarded(bool) {}
    virtual bool DrawingDiscarded() const { return false; }
    /// Fills the current render target with an ARGB colour and its depth buffer with depth,
    /// its stencil with 0.
    virtual void Clear(std::uint32_t argb, float depth) = 0;
    /// Fills the current depth buffer alone with depth, its stencil with 0; the colour stays.
    virtual void ClearDepth(float depth) = 0;
    /// Starts drawing into the back buffer; false means nothing may be drawn this frame.
    virtual bool BeginScene() = 0;
    virtual void EndScene() = 0;
    /// Shows the back buffer in the window, scaled with its aspect kept.
    virtual void Present() = 0;
    /// Copies the back buffer at its own size, scaled up as the window shows it when it is
    /// drawn at a lower resolution; false when there is none (headless).
    virtual bool ReadBackBuffer(Image& image) const = 0;
    /// Draws the back buffer, and its depth buffer, at resolution texels per pixel (0 to 1)
    /// from now on, cheaper the lower; viewports and screen positions stay in its own pixels.
    virtual void SetBackBufferResolution(float) {}
    /// Texels per pixel of a colour target, as made or, for the back buffer, as last set.
    virtual float TargetResolution(RenderTargetId) const { return 1.0f; }
    /// Copies what the last Present put in the window, at the window's size, rows from the
    /// top; false without a window. Only where the window keeps its picture after the swap, as
    /// SDL's offscreen windows do.
    virtual bool ReadWindow(Image& image) const;
    virtual bool IsHeadless() const = 0;
    /// Whether the processor rather than a graphics card draws the pictures (Mesa's llvmpipe
    /// and its kin): drawing then costs time the frame budget must hold.
    virtual bool IsSoftwareRasterizer() const { return false; }
    /// Whether a draw may read, from the texture of the target it draws into, the pixel it is
    /// drawing, as long as no other draw writes that pixel before it (SeeDrawnPixels between).
    virtual bool ReadsPixelsItDraws() const { return false; }
    /// Makes what the draws so far put in the current target visible to the next draws that
    /// read its texture.
    virtual void SeeDrawnPixels() {}

    /// Draws vertices sent from memory: with the active effect pass if there is one, otherwise
    /// with the built-in shading (transforms, texture stage 0, alpha test, blending).
    virtual void DrawUserPrimitives(PrimitiveType type, const VertexLayout& layout, const void* vertices,
                                    int vertexCount) = 0;
    /// Draws a quad given as a triangle fan of four screen vertices.
    void DrawScreenQuad(const std::array<ScreenVertex, 4>& fan);
    /// Draws triangles of screen vertices, three to a triangle, in one go.
    void DrawScreenTriangles(std::span<const ScreenVertex> triangles);

    /// Makes a texture from an image; kNoTexture when the image is empty.
    virtual TextureId CreateTexture(const Image& image) = 0;
    /// Replaces a texture's picture in place, keeping its handle; a picture of another size resizes
    /// it. False for a texture this device did not make, an empty image, or a device that cannot.
    virtual bool UpdateTexture(TextureId texture, const Image& image);
    /// Reads a texture made by CreateTexture back into image, rows from the top. False for any
    /// other texture or a device that cannot.
    virtual bool ReadTexture(TextureId texture, Image& image) const;
    virtual void DestroyTexture(TextureId texture) = 0;
    /// Makes a colour target of its own size, drawn into by SetRenderTarget and read as a texture.
    /// Its texture holds resolution texels per pixel of width and height (1 for a sharp target,
    /// less to draw cheaper): viewports and screen positions on it stay in its own pixels.
    virtual RenderTargetId CreateRenderTarget(int width, int height, float resolution) = 0;
    virtual void DestroyRenderTarget(RenderTargetId target) = 0;
    /// The texture that shows what was drawn into target.
    virtual TextureId RenderTargetTexture(RenderTargetId target) const = 0;
    /// A depth surface to go with a colour target of the same size and resolution.
    virtual DepthSurfaceId CreateDepthSurface(int width, int height, float resolution) = 0;
    /// The depth values of a depth surface as a texture (0 near, 1 far), for effects to read.
    virtual TextureId DepthSurfaceTexture(DepthSurfaceId surface) const = 0;
    virtual void DestroyDepthSurface(DepthSurfaceId surface) = 0;
    /// Where Clear and the draws go from now on; kBackBuffer and kBackBufferDepth are the frame's own.
    void SetRenderTarget(RenderTargetId target) { renderTarget = target; }
    RenderTargetId GetRenderTarget() const { return renderTarget; }
    void SetDepthSurface(DepthSurfaceId surface) { depthSurface = surface; }
    DepthSurfaceId GetDepthSurface() const { return depthSurface; }

    /// Keeps a mesh's vertices and triangle indices on the card; kNoMesh on failure.
    virtual MeshId CreateMesh(const VertexLayout& layout, const void* vertices, std::size_t vertexCount,
                              const std::vector<std::uint32_t>& indices) = 0;
    /// Draws indexCount indices (a triangle list) of a mesh from firstIndex on.
    virtual void DrawMesh(MeshId mesh, int firstIndex, int indexCount) = 0;
    virtual void DestroyMesh(MeshId mesh) = 0;

    /// Compiles an effect; null with the compiler's words in log when it cannot.
    virtual std::unique_ptr<Effect> CreateEffect(const EffectSource& source, std::string& log) = 0;

private:
    RenderStates states;
    Viewport viewport;
    int bufferWidth;
    int bufferHeight;
    std::array<glm::mat4, 3> transforms;
    TextureId boundTexture = kNoTexture;
    RenderTargetId renderTarget = kBackBuffer;
    DepthSurfaceId depthSurface = kBackBufferDepth;
};

} // namespace Karst::Platform
