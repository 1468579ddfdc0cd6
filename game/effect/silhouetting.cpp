/*
 * Squashes, holds and restores a copy of a mesh by rescaling it on each phase call. Squash leaves
 * its last width in stretch, which Hold and Restore start from, so the phases depend on running in
 * that order. Height keeps the requested scale throughout.
 */
#include "game/effect/silhouetting.hpp"

#include "engine/graphics/silhouetter.hpp"
#include "engine/platform/effect.hpp"

#include <algorithm>
#include <array>

namespace {

constexpr std::int32_t kSilhouettingLife = 10;
// The silhouette stands below the point the switch was asked at.
constexpr glm::vec3 kBelowRequest{0.0f, -10.0f, 0.0f};
constexpr float kWidening = 1.5f;
// Flattened to this share of its depth, never to nothing.
constexpr float kFlatDepth = 0.01f;
constexpr float kHeldBlackRatio = 0.8f;

float Clamped(float share) {
    return std::clamp(share, 0.0f, 1.0f);
}

} // namespace

void Silhouetting::Init(const EffectRequest& requested) {
    BeginLife(requested, kSilhouettingLife, {0.3f, 0.4f, 0.3f});
    mesh.Load(request.name);
    mesh.SetPosition(request.position + kBelowRequest);
    mesh.shader = Karst::DirectX::Shader::Silhouetter::Instance();
    mesh.SetScale(request.scale, request.scale, request.scale);
    // Draw is empty, so the mesh is seen only because the device manager's pass draws it.
    mesh.autoDraw = true;
    SetBlackRatio(0.0f);
}

void Silhouetting::RunPhase(std::int32_t index) {
    static constexpr std::array<void (Silhouetting::*)(), 3> kPhases{
        &Silhouetting::Squash, &Silhouetting::Hold, &Silhouetting::Restore};
    RunFromTable(*this, kPhases, index);
}

void Silhouetting::Squash() {
    const float done = PhaseProgress();
    stretch = kWidening * done + 1.0f;
    // Halfway through, width is 1.75 and depth 0.505; at the end they are 2.5 and 0.01.
    ScaleBy(stretch, 1.0f - (1.0f - kFlatDepth) * Clamped(done));
}

void Silhouetting::Hold() {
    ScaleBy(stretch, kFlatDepth);
    SetBlackRatio(kHeldBlackRatio);
}

void Silhouetting::Restore() {
    const float done = Clamped(PhaseProgress());
    // Blends back to 1 on both axes. stretch itself is left alone, so every frame starts from the
    // same peak: from 2.5, halfway gives 1.75.
    ScaleBy(stretch + (1.0f - stretch) * done, (1.0f - kFlatDepth) * done + kFlatDepth);
}

void Silhouetting::ScaleBy(float x, float z) {
    mesh.SetScale(request.scale * x, request.scale, request.scale * z);
}

void Silhouetting::SetBlackRatio(float ratio) {
    const auto* shader = Karst::DirectX::Shader::Silhouetter::Instance();
    // The shader is shared, so the ratio belongs to it and not to this mesh. Without a loaded
    // shader nothing is set.
    if (shader != nullptr && shader->GetEffect() != nullptr) {
        shader->GetEffect()->SetFloat("g_fBlackRatio", ratio);
    }
}
