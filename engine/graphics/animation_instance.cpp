/*
 * Holds one model from the cache and draws it in this character's current pose. A draw runs in a
 * fixed order: advance the clip, write the pose into the model's frames, combine the matrices from
 * the root down, then draw the meshes frame by frame, skinned or rigid. The frames and the model's
 * shader pointer are shared with other characters, so each draw sets them again before relying on
 * them.
 */
#include "engine/graphics/animation_instance.hpp"

#include "engine/graphics/animation_hierarchy.hpp"
#include "engine/graphics/animation_playback.hpp"
#include "engine/graphics/animation_pose.hpp"
#include "engine/graphics/animation_resource.hpp"
#include "engine/graphics/animation_resource_manager.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/matrix_math.hpp"
#include "engine/graphics/shader_base.hpp"
#include "engine/platform/render_device.hpp"

#include <algorithm>
#include <array>
#include <span>

namespace Karst::DirectX::Animation {
namespace {
constexpr int kRootFrame = 0;
} // namespace

Instance::~Instance() { ReleaseModel(); }

void Instance::ReleaseModel() {
    // A non-empty resourceName marks a hold on the cache. Clearing it makes a second call
    // harmless, as when the destructor follows an earlier release.
    if (!resourceName.empty()) {
        if (ResourceManager* cache = ResourceManager::Instance()) {
            cache->Release(resourceName);
        }
        resourceName.clear();
    }
    resource = nullptr;
}

void Instance::Load(const std::string& name) {
    // The old model goes back first, while resourceName still holds the key it was acquired under.
    ReleaseModel();
    controllerRecord = std::make_unique<AnimationControllerRecord>();
    if (ResourceManager* cache = ResourceManager::Instance()) {
        resource = cache->AcquireInstance(name, *controllerRecord);
        resourceName = name;
    }
}

bool Instance::ChangeAnimation(int number) {
    return controllerRecord != nullptr && Animation::ChangeAnimation(*controllerRecord, number);
}

bool Instance::DrawsOnlyOpaque() const {
    const auto* model = dynamic_cast<const Resource*>(resource);
    return model == nullptr || model->hierarchy == nullptr || model->hierarchy->DrawsOnlyOpaque();
}

void Instance::DrawWithMatrix(const glm::mat4& matrix) {
    auto* model = dynamic_cast<Resource*>(resource);
    if (model == nullptr) {
        return;
    }
    world = matrix;
    // The model may still carry the shader of the character drawn before, so a null shader has to
    // be written too, or DrawSkinned would use that one.
    if (shader == nullptr) {
        model->shader = nullptr;
        DrawModel(*model);
        return;
    }
    model->shader = shader;
    shader->SetWorld(world);
    shader->SetPass(drawPass);
    shader->Begin();
    DrawModel(*model);
    shader->End();
}

void Instance::DrawModel(Resource& model) {
    if (controllerRecord != nullptr) {
        // Time moves per draw, not per game frame: two draws with a step of 1/30 move the clip by
        // 2/30. The result is ignored because a clip that has reached its end is still posed, at
        // the time where its tracks stopped.
        AdvanceAnimation(*controllerRecord, timeStep);
        if (controllerRecord->controller != nullptr && model.hierarchy != nullptr) {
            ApplyPose(*controllerRecord->controller, *model.hierarchy);
        }
    }
    if (model.hierarchy == nullptr || model.hierarchy->frames.empty()) {
        return;
    }
    // This has to follow ApplyPose, whose transformations it combines, and precede the loop, which
    // reads the combined matrices. With every frame reachable from the root already combined, the
    // loop can walk the frames in plain index order.
    model.UpdateFrames(kRootFrame, world);
    const Hierarchy& hierarchy = *model.hierarchy;
    for (const Frame& frame : hierarchy.frames) {
        for (const int index : frame.meshContainers) {
            const MeshContainer& container = hierarchy.meshContainers[static_cast<std::size_t>(index)];
            if (container.HasSkin()) {
                DrawSkinned(model, container);
            } else {
                DrawRigid(container, frame.combined);
            }
        }
    }
}

void Instance::DrawRigid(const MeshContainer& container, const glm::mat4& frameMatrix) {
    Platform::RenderDevice* device = Manager::context.device;
    if (device == nullptr) {
        return;
    }
    device->SetTransform(Platform::TransformKind::World, frameMatrix);
    for (std::size_t i = 0; i < container.subsets.size(); ++i) {
        device->SetTexture(i < container.textures.size() ? container.textures[i] : Platform::kNoTexture);
        device->DrawMesh(container.mesh, container.subsets[i].firstIndex, container.subsets[i].indexCount);
    }
    // The texture is unbound so that later draws on the device do not inherit it.
    device->SetTexture(Platform::kNoTexture);
}

void Instance::DrawSkinned(Resource& model, const MeshContainer& container) {
    Platform::RenderDevice* device = Manager::context.device;
    if (device == nullptr) {
        return;
    }
    Shader::Base* modelShader = model.shader;
    if (modelShader != nullptr) {
        modelShader->SetView(device->GetTransform(Platform::TransformKind::View));
        modelShader->SetProjection(device->GetTransform(Platform::TransformKind::Projection));
    }
    const auto& frames = model.hierarchy->frames;
    // In glm's order the right-hand matrix applies first: view, then projection.
    const glm::mat4 viewProjection = device->GetTransform(Platform::TransformKind::Projection) *
                                     device->GetTransform(Platform::TransformKind::View);
    for (const BoneCombination& combination : container.boneCombinations) {
        // Slots that no bone fills stay the identity, so the whole array can be handed to the
        // shader.
        std::array<glm::mat4, kMaxBlendBones> matrices{glm::mat4(1.0f), glm::mat4(1.0f), glm::mat4(1.0f),
                                                       glm::mat4(1.0f)};
        int used = 0;
        for (std::size_t j = 0; j < combination.bones.size(); ++j) {
            const std::uint32_t bone = combination.bones[j];
            if (bone == kNoBone || bone >= container.bones.size()) {
                continue;
            }
            const Bone& held = container.bones[bone];
            // A bone without a frame follows the character's world matrix, so its vertices move
            // with the character but not with the clip.
            const glm::mat4& frameMatrix =
                held.frame != kNoFrame ? frames[static_cast<std::size_t>(held.frame)].combined : world;
            // The slot is j because blend weight j belongs to entry j. With bones {5, 2, kNoBone,
            // kNoBone}, slots 0 and 1 are filled and used ends at 2.
            matrices[j] = Math::Multiply(held.offset, frameMatrix);
            ++used;
        }
        // Every entry the combination names moves its vertices, a missing bone as the identity.
        const auto named = static_cast<std::size_t>(std::ranges::count_if(
            combination.bones, [](std::uint32_t bone) { return bone != kNoBone; }));
        // The bound is tested against the matrices of the named entries, two in the example above.
        // At least one is passed, so a combination naming no bone is tested with the identity in
        // slot 0.
        if (!MayBeSeen(combination.bound, std::span(matrices.data(), std::max<std::size_t>(named, 1)), viewProjection)) {
            continue;
        }
        const std::uint32_t material = combination.attribute;
        const Platform::TextureId texture =
            material < container.textures.size() ? container.textures[material] : Platform::kNoTexture;
        if (modelShader != nullptr) {
            modelShader->SetMatrixArray(matrices.data(), kMaxBlendBones);
            // With used at 2 this is matrices[1]; with no usable bone it falls back to slot 0, the
            // identity.
            modelShader->SetWorld(matrices[static_cast<std::size_t>(used > 0 ? used - 1 : 0)]);
            modelShader->SetBlendCount(used);
            if (material < container.materials.size()) {
                modelShader->SetDiffuse(container.materials[material].diffuse);
            }
            modelShader->SetTexture(texture);
            // The values set above differ per combination, so they are committed before each
            // DrawMesh, inside the Begin and End of DrawWithMatrix.
            modelShader->CommitChanges();
        } else {
            // The built-in shading has no vertex blending: the mesh follows its first bone.
            device->SetTransform(Platform::TransformKind::World, matrices[0]);
            device->SetTexture(texture);
        }
        device->DrawMesh(container.mesh, combination.firstIndex, combination.indexCount);
    }
    device->SetTexture(Platform::kNoTexture);
}

} // namespace Karst::DirectX::Animation
