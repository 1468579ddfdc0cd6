/*
 * Defines the shared game globals; a reset assigns a freshly built record.
 */
#include "game/game_state.hpp"

GameState gameState;

bool drawStageObjects = true;

void ResetGameState() {
    gameState = GameState{};
}
