/*
 * Answers the render device interface with bookkeeping alone: drawing, clearing and presenting do
 * nothing, while meshes and depth surfaces are just fresh numbers from a counter. Textures and
 * render targets also have records, which their destroy calls erase.
 */
#pragma once

#include "engine/platform/render_device.hpp"

#include <map>
#include <set>

// The device of --headless runs: no window, no OpenGL. States, transforms, targets and
// effect parameters are kept so that everything the game computes while drawing still
// happens; nothing is drawn.
namespace Karst::Platform {

class HeadlessRenderDevice final : public RenderDevice {
public:
    HeadlessRenderDevice(int backBufferWidth, int backBufferHeight)
        : RenderDevice(backBufferWidth, backBufferHeight) {}

    void Clear(std::uint32_t, float) override {}
    void ClearDepth(float) override {}
    bool BeginScene() override { return true; }
    void EndScene() override {}
    void Present() override {}
    // There are no pixels to copy, so this reports failure and leaves the image untouched.
    bool ReadBackBuffer(Image&) const override { return false; }
    bool IsHeadless() const override { return true; }
    void DrawUserPrimitives(PrimitiveType, const VertexLayout&, const void*, int) override {}

    TextureId CreateTexture(const Image& image) override;
    bool UpdateTexture(TextureId texture, const Image& image) override;
    // Erasing an absent handle does nothing, so destroying kNoTexture or the same texture twice
    // has no effect.
    void DestroyTexture(TextureId texture) override { textures.erase(texture); }
    RenderTargetId CreateRenderTarget(int width, int height, float resolution) override;
    void DestroyRenderTarget(RenderTargetId target) override { targetTextures.erase(target); }
    TextureId RenderTargetTexture(RenderTargetId target) const override;
    DepthSurfaceId CreateDepthSurface(int, int, float) override { return NextHandle(); }
    // The surface's own number serves as its texture handle, so no lookup table is needed.
    TextureId DepthSurfaceTexture(DepthSurfaceId surface) const override { return surface; }
    void DestroyDepthSurface(DepthSurfaceId) override {}
    MeshId CreateMesh(const VertexLayout&, const void*, std::size_t, const std::vector<std::uint32_t>&) override {
        return NextHandle();
    }
    void DrawMesh(MeshId, int, int) override {}
    void DestroyMesh(MeshId) override {}
    std::unique_ptr<Effect> CreateEffect(const EffectSource& source, std::string& log) override;

private:
    // Increments before returning, so the first handle is 1 and 0 stays free for kNoMesh and
    // kBackBufferDepth.
    std::uint32_t NextHandle() { return ++lastHandle; }

    std::uint32_t lastHandle = 0;
    std::map<RenderTargetId, TextureId> targetTextures;
    std::set<TextureId> textures;
};

} // namespace Karst::Platform
