#pragma once

#include "engine/graphics/mesh_instance.hpp"
#include "game/effect/effect_base.hpp"

// The player's silhouette during a layer switch: a darkened copy of its mesh that is squashed
// flat and stretched wide, held, and restored, drawn by the device manager's 3-D pass through
// the silhouette shader.
class Silhouetting final : public EffectBase {
public:
    Silhouetting() = default;

    /// Gives the mesh drawable the mesh named by the request, 10 below the request's position,
    /// at its scale, through the silhouette shader, whose black ratio starts at 0. Lives 10
    /// frames unless the duration says otherwise.
    void Init(const EffectRequest& requested) override;
    /// Draws nothing: the device manager's 3-D pass draws the mesh.
    void Draw() override {}

    /// The mesh drawable of the silhouette.
    const Karst::DirectX::Mesh::Instance& Mesh() const { return mesh; }
    /// How wide the silhouette is stretched, 1 at the start.
    float Stretch() const { return stretch; }

private:
    void RunPhase(std::int32_t index) override;
    /// Flattens the mesh in depth while it widens.
    void Squash();
    /// Keeps it flat and wide, darker.
    void Hold();
    /// Brings it back to its own shape.
    void Restore();
    /// Scales the mesh by the request's scale times the given factors.
    void ScaleBy(float x, float z);
    static void SetBlackRatio(float ratio);

    Karst::DirectX::Mesh::Instance mesh;
    float stretch = 1.0f;
};
