#pragma once

#include "engine/graphics/animation_controller_record.hpp"
#include "engine/graphics/drawable_instance.hpp"

#include <memory>

// A character as the player sees it: a skinned model from the animation cache with a clip
// state of its own, so every character plays its own clip at its own pace and cross-fades
// when it changes clip. Time moves only when it is drawn.
namespace Karst::DirectX::Animation {

class Resource;
struct MeshContainer;

class Instance : public Interface::DrawableInstance {
public:
    static constexpr float kDefaultTimeStep = 1.0f / 30.0f;

    Instance() = default;
    /// Gives the model back to the animation cache.
    ~Instance() override;

    /// Shows the model named name, with a fresh clip state (clip entry 0, looping, playing).
    void Load(const std::string& name) override;
    /// Advances the clip by timeStep and draws the pose at matrix (which becomes world).
    void DrawWithMatrix(const glm::mat4& matrix) override;

    /// Selects clip number of the model; see ChangeAnimation.
    bool ChangeAnimation(int number);
    /// Whether whatever this draws comes out fully opaque: so for a model whose faces all do,
    /// and for no model at all, which draws nothing.
    bool DrawsOnlyOpaque() const;

    std::unique_ptr<AnimationControllerRecord> controllerRecord;
    float timeStep = kDefaultTimeStep;

private:
    void DrawModel(Resource& model);
    void DrawSkinned(Resource& model, const MeshContainer& container);
    void DrawRigid(const MeshContainer& container, const glm::mat4& frameMatrix);
    void ReleaseModel();
};

} // namespace Karst::DirectX::Animation
