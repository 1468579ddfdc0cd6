#include "game/layer/depth_mode_drawing.hpp"

#include "engine/graphics/board_polygon.hpp"
#include "engine/graphics/depth_of_field.hpp"
#include "engine/platform/effect.hpp"
#include "game/game_state.hpp"
#include "game/layer/layer_effect_manager.hpp"

#include <algorithm>
#include <glm/vec4.hpp>
#include <optional>

namespace {

// Shader passes of the depth-of-field effect for boards.
constexpr std::int32_t kPlainPass = 0;
constexpr std::int32_t kSilhouettePass = 1;
constexpr std::int32_t kBehindPass = 2;

constexpr float kOutlineScale = 1.05f;
const glm::vec4 kOutlineColour{0.7f, 0.5f, 0.5f, 1.0f};
const glm::vec4 kSilhouetteColour{0.0f, 0.0f, 0.0f, 1.0f};
/// The focus of a board behind the player sits just behind its own plane.
constexpr float kBehindFocusOffset = 0.1f;

void SetColour(Karst::Platform::Effect* effect, const glm::vec4& colour) {
    if (effect != nullptr) {
        effect->SetVector("g_v4SilhouetteColor", colour);
    }
}

/// The active level's outline: the board's silhouette drawn slightly larger behind it, whatever
/// size the board itself is drawn at. A board that hangs from a pivot (a pendulum from its rope's
/// anchor) would grow away from the pivot; its pivot shrinks by as much, so the outline grows
/// about the picture's own centre.
void DrawOutline(Karst::DirectX::Primitive::BoardPolygon& board, Karst::Platform::Effect* effect) {
    const glm::vec3 scale = board.scale;
    const glm::vec3 pivot = board.pivotOffset;
    board.SetScale(scale.x * kOutlineScale, scale.y * kOutlineScale, scale.z * kOutlineScale);
    board.pivotOffset = pivot / kOutlineScale;
    SetColour(effect, kOutlineColour);
    board.drawPass = kSilhouettePass;
    board.Draw();
    board.SetScale(scale.x, scale.y, scale.z);
    board.pivotOffset = pivot;
    SetColour(effect, kSilhouetteColour);
}

/// Whether a board behind the player is drawn at all: the behind pass drops the levels past the
/// effect's count of visible ones. Half a level short of where the pass stops, to be sure.
bool DrawnBehind(const Karst::DirectX::Primitive::BoardPolygon& board,
                 const Karst::Platform::Effect& effect) {
    const std::optional<float> activeDepthZ = effect.GetFloat("g_fActiveDepthZ");
    const std::optional<float> layerDistance = effect.GetFloat("g_fLayerDistance");
    const std::optional<int> visibleLevels = effect.GetInt("DRAW_BG_LAYER_NUM");
    if (!activeDepthZ || !layerDistance || !visibleLevels || !(*layerDistance > 0.0f)) {
        return false;
    }
    const float levelsBehind = std::max((board.Position().z - *activeDepthZ) / *layerDistance, 0.0f);
    return levelsBehind <= static_cast<float>(*visibleLevels);
}

bool LayerSwitchRunning() {
    const auto* layerEffects = LayerEffectManager::Instance();
    return layerEffects != nullptr && layerEffects->moveFrames != 0;
}

} // namespace

void DrawWithDepthMode(std::int32_t mode, Karst::DirectX::Primitive::BoardPolygon& board) {
    if (!drawStageObjects) {
        return;
    }
    auto* shader = Karst::DirectX::Shader::DepthOfField::Instance();
    board.shader = shader;
    Karst::Platform::Effect* effect = shader != nullptr ? shader->GetEffect() : nullptr;
    switch (static_cast<DepthMode>(mode)) {
    case DepthMode::Front:
        board.drawPass = kSilhouettePass;
        break;
    case DepthMode::Active:
        DrawOutline(board, effect);
        board.drawPass = kPlainPass;
        break;
    case DepthMode::Back:
        board.drawPass = kBehindPass;
        if (effect != nullptr) {
            effect->SetFloat("g_fDepthZ", board.Position().z + kBehindFocusOffset);
        }
        break;
    }
    if (shader != nullptr) {
        shader->layerMoveFlag = LayerSwitchRunning();
    }
    board.Draw();
}

void MarkCoverWithDepthMode(std::int32_t mode, const Karst::DirectX::Primitive::BoardPolygon& board,
                            Karst::DirectX::Primitive::CoverMarks& marks) {
    const auto* shader = Karst::DirectX::Shader::DepthOfField::Instance();
    const Karst::Platform::Effect* effect = shader != nullptr ? shader->GetEffect() : nullptr;
    if (!drawStageObjects || effect == nullptr) {
        return;
    }
    // The plain and behind passes keep the picture's alpha; the silhouette's colour is opaque in
    // both of its uses, so a silhouette keeps it too.
    switch (static_cast<DepthMode>(mode)) {
    case DepthMode::Front:
    case DepthMode::Active:
        board.MarkCover(marks);
        break;
    case DepthMode::Back:
        if (DrawnBehind(board, *effect)) {
            board.MarkCover(marks);
        }
        break;
    }
}
