/*
 * Handle bookkeeping behind the device that draws nothing. Textures are remembered by handle
 * alone, a render target is paired with a texture handle of its own, and an effect keeps just its
 * pass numbers.
 */
#include "engine/platform/headless_render_device.hpp"

namespace Karst::Platform {
namespace {

class HeadlessEffect final : public Effect {
public:
    explicit HeadlessEffect(std::vector<int> passes) : Effect(std::move(passes)) {}
};

} // namespace

TextureId HeadlessRenderDevice::CreateTexture(const Image& image) {
    // An empty image consumes no handle and adds nothing to the set.
    if (image.width <= 0 || image.height <= 0) {
        return kNoTexture;
    }
    const TextureId texture = NextHandle();
    textures.insert(texture);
    return texture;
}

bool HeadlessRenderDevice::UpdateTexture(TextureId texture, const Image& image) {
    return textures.count(texture) != 0 && image.width > 0 && image.height > 0;
}

RenderTargetId HeadlessRenderDevice::CreateRenderTarget(int, int, float) {
    const RenderTargetId target = NextHandle();
    // The texture takes a second handle from the same counter: on a fresh device the target is 1
    // and its texture 2.
    targetTextures[target] = NextHandle();
    return target;
}

TextureId HeadlessRenderDevice::RenderTargetTexture(RenderTargetId target) const {
    const auto found = targetTextures.find(target);
    return found == targetTextures.end() ? kNoTexture : found->second;
}

std::unique_ptr<Effect> HeadlessRenderDevice::CreateEffect(const EffectSource& source, std::string&) {
    std::vector<int> passes;
    for (const auto& entry : source.passes) {
        // Only the key of each pass entry is kept; the log stays untouched.
        passes.push_back(entry.first);
    }
    return std::make_unique<HeadlessEffect>(std::move(passes));
}

} // namespace Karst::Platform
