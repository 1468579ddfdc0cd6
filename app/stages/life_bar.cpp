/*
 * Scales the life bar to the patient's life in the game state and runs the hurt blink. The blink
 * runs while patientHurt is set, and Update itself clears that flag when the count is over.
 */
#include "app/stages/life_bar.hpp"

#include "app/stages/hud_sprite.hpp"
#include "game/game_state.hpp"

#include <algorithm>

namespace {

constexpr const char* kFrameTexture = "Resource/Texture/UI3/life_bar_frame.png";
constexpr const char* kBarTexture = "Resource/Texture/UI3/life_bar.png";
constexpr glm::vec3 kFramePosition{458.0f, 79.0f, 0.0f};
constexpr glm::vec3 kBarPosition{145.0f, 76.5f, 0.0f};
constexpr std::int32_t kFramePriority = 4;
constexpr std::int32_t kBarPriority = 3;
/// The bar blinks off on every fifth frame of the hurt flash, which lasts 31 frames.
constexpr std::int32_t kBlinkEvery = 5;
constexpr std::int32_t kFlashLength = 30;

} // namespace

void LifeBar::SetUp() {
    PlaceHudSprite(*this, kFrameTexture, kFramePosition, kFramePriority);
    PlaceHudSprite(bar, kBarTexture, kBarPosition, kBarPriority);
}

void LifeBar::Update() {
    gameState.patientLife = std::min(gameState.patientLife, kFullPatientLife);
    bar.SetScale(gameState.patientLife / kFullPatientLife, 1.0f, 0.0f);
    if (!gameState.patientHurt) {
        bar.visible = true;
        return;
    }
    // The counter runs from 0 to 30, so the bar is hidden at 0, 5, 10, 15, 20, 25 and 30. The
    // flash thus ends on a hidden frame, and the next Update shows the bar again.
    bar.visible = flashCounter % kBlinkEvery != 0;
    if (flashCounter == kFlashLength) {
        gameState.patientHurt = false;
        flashCounter = 0;
    } else {
        ++flashCounter;
    }
}

void LifeBar::SetVisible(bool shown) {
    visible = shown;
    bar.visible = shown;
}
