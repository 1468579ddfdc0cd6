/*
 * Passes a focus depth to the shared depth-of-field effect, skipping the write when the shader or
 * its effect is absent.
 */
#include "game/adversary/depth_of_field_focus.hpp"

#include "engine/graphics/depth_of_field.hpp"
#include "engine/platform/effect.hpp"

void SetDepthOfFieldFocus(float focusDepth) {
    const auto* shader = Karst::DirectX::Shader::DepthOfField::Instance();
    if (Karst::Platform::Effect* effect = shader != nullptr ? shader->GetEffect() : nullptr) {
        effect->SetFloat("g_fDepthZ", focusDepth);
    }
}
