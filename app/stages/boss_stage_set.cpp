/*
 * Moves the boss stage's curtains and backdrop in answer to flags in the shared game state. SetUp
 * has to run first, since both movements go on from the sprites' current positions. The curtains
 * follow curtainsOpening and the backdrop follows bossBroken, independently of each other, and the
 * backdrop's progress is written back as backdropRising and backdropRaised.
 */
#include "app/stages/boss_stage_set.hpp"

#include "app/stages/hud_sprite.hpp"
#include "engine/graphics/depth_of_field.hpp"
#include "game/game_state.hpp"

namespace {

constexpr const char* kLeftCurtainTexture = "Resource/Texture/BossStage/left_maku.png";
constexpr const char* kRightCurtainTexture = "Resource/Texture/BossStage/right_maku.png";
constexpr glm::vec3 kLeftCurtainClosed{200.0f, 512.0f, 0.0f};
constexpr glm::vec3 kRightCurtainClosed{850.0f, 512.0f, 0.0f};
constexpr std::int32_t kCurtainPriority = 6;
/// Pixels each curtain moves outwards per frame while parting.
constexpr float kCurtainStep = 9.0f;

constexpr const char* kBackdropTexture = "Resource/Texture/BossStage/BOSS-Background.png";
constexpr float kBackdropHalfWidth = 80.0f;
constexpr float kBackdropHalfHeight = 60.0f;
/// Between the arena's four levels and the deeper ones.
constexpr glm::vec3 kBackdropHung{18.0f, 75.0f, 4.0f};
constexpr float kBackdropRise = 0.4f;
/// Once its centre is this high the backdrop is out of the way.
constexpr float kBackdropRaisedY = 160.0f;

} // namespace

void BossStageSet::SetUp() {
    PlaceHudSprite(leftCurtain, kLeftCurtainTexture, kLeftCurtainClosed, kCurtainPriority);
    PlaceHudSprite(rightCurtain, kRightCurtainTexture, kRightCurtainClosed, kCurtainPriority);

    Karst::DirectX::Primitive::BoardSizeRecord size;
    size.halfWidth = kBackdropHalfWidth;
    size.halfHeight = kBackdropHalfHeight;
    backdrop.CreateBoard(kBackdropTexture, size, kBackdropHung, 0, 0.0f);
    backdrop.autoDraw = false;
    backdrop.visible = true;
    backdrop.shader = Karst::DirectX::Shader::DepthOfField::Instance();
}

void BossStageSet::Update() {
    PartCurtains();
    RaiseBackdrop();
}

void BossStageSet::DrawBackdrop() {
    backdrop.Draw();
}

void BossStageSet::PartCurtains() {
    // The flag alone decides how far the curtains go, as no end position is tested: after 100
    // frames the left centre has moved from 200 to -700 and the right one from 850 to 1750.
    if (!gameState.curtainsOpening) {
        return;
    }
    leftCurtain.SetPosition(leftCurtain.Position() - glm::vec3(kCurtainStep, 0.0f, 0.0f));
    rightCurtain.SetPosition(rightCurtain.Position() + glm::vec3(kCurtainStep, 0.0f, 0.0f));
}

void BossStageSet::RaiseBackdrop() {
    if (!gameState.bossBroken) {
        return;
    }
    gameState.backdropRising = true;
    const glm::vec3 at = backdrop.Position();
    // The way from 75 to 160 at 0.4 a frame takes about 213 frames. The frame after that moves
    // nothing: it reports the backdrop raised and hides it.
    if (at.y < kBackdropRaisedY) {
        backdrop.SetPosition(at + glm::vec3(0.0f, kBackdropRise, 0.0f));
    } else {
        gameState.backdropRaised = true;
        backdrop.visible = false;
    }
}
