/*
 * Feeds a texture and one combined matrix to the silhouette effect, and ignores both while no
 * effect is loaded.
 */
#include "engine/graphics/silhouetter.hpp"

#include "engine/platform/effect.hpp"

namespace Karst::DirectX::Shader {

bool Silhouetter::Load() { return LoadEffect(kEffectPath, kErrorCaption); }

void Silhouetter::SetTexture(Platform::TextureId texture) {
    if (effect != nullptr) {
        effect->SetTexture("g_texSrc", texture);
    }
}

void Silhouetter::SetMatrices(const glm::mat4& world, const glm::mat4& view, const glm::mat4& projection) {
    if (effect != nullptr) {
        // The rightmost matrix acts on a vertex first: world, then view, then projection.
        effect->SetMatrix("g_mWVP", projection * view * world);
    }
}

} // namespace Karst::DirectX::Shader
