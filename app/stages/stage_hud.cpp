/*
 * Draws the assistant's words and, after the final layer move, switches the HUD off; the hiding
 * follows the draw, so it counts from the next frame.
 */
#include "app/stages/stage_hud.hpp"

#include "app/stages/assistant_words.hpp"
#include "app/stages/life_bar.hpp"
#include "app/stages/patient_face.hpp"
#include "game/game_state.hpp"

void DrawStageHud(AssistantWords& words, LifeBar& lifeBar, PatientFace& patientFace) {
    words.Draw();
    if (gameState.finalLayerMoveDone) {
        words.Hide();
        lifeBar.SetVisible(false);
        patientFace.SetVisible(false);
    }
}
