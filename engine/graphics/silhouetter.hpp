#pragma once

#include "engine/core/singleton.hpp"
#include "engine/graphics/shader_base.hpp"

// Draws one static mesh darkened towards black by "g_fBlackRatio": the player's silhouette
// squashed by the layer-switch effect.
namespace Karst::DirectX::Shader {

class Silhouetter final : public Base, public Interface::Singleton<Silhouetter> {
public:
    static constexpr const char* kEffectPath = "Resource/Shader/Silhouetter.fx";
    static constexpr const char* kErrorCaption = "SHADER_LOAD_ERROR : Silhouetter";

    bool Load() override;
    void SetTexture(Platform::TextureId texture) override;
    void SetDiffuse(const glm::vec4&) override {}
    void SetMatrixArray(const glm::mat4*, int) override {}
    void SetBlendCount(int) override {}
    void SetView(const glm::mat4&) override {}
    void SetProjection(const glm::mat4&) override {}
    void SetMatrices(const glm::mat4& world, const glm::mat4& view, const glm::mat4& projection) override;
};

} // namespace Karst::DirectX::Shader
