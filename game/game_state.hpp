#pragma once

#include "game/word_record.hpp"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

// The progress that elements, stages, scenes and the HUD share: the patient's life, the stage,
// the respawn point, the player's position, the counters the assistant watches and the one-shot
// event flags. It outlives stages; the scenes that start a game reset it. Main thread only.

/// A full patient's life: ten minutes of frames.
inline constexpr float kFullPatientLife = 18000.0f;
/// The rank of the first respawn point; only higher checkpoint kinds move the respawn point.
inline constexpr std::int32_t kFirstRespawnRank = 7;
/// The stage a new game starts on.
inline constexpr std::int32_t kFirstStageNumber = 1;
/// The boss's stage; F3 skips to it from the first.
inline constexpr std::int32_t kBossStageNumber = 3;

/// Every member starts at the value a new game starts from.
struct GameState {
    float patientLife = kFullPatientLife;
    bool gameOver = false;
    std::array<std::int32_t, 3> checkpointFrames{};
    bool stageGoalReached = false;
    bool finalLayerMoveArmed = false;
    bool bossTriggered = false;
    bool bossBroken = false;
    bool hariboteTriggered = false;
    bool stageCleared = false;
    std::int32_t respawnRank = kFirstRespawnRank;
    glm::vec3 respawnPosition{0.0f, 0.0f, 0.0f};
    std::int32_t respawnLayer = 0;
    std::int32_t stageNumber = kFirstStageNumber;
    std::int32_t stageFrames = 0;
    glm::vec3 playerPosition{0.0f, 0.0f, 0.0f};
    std::int32_t wordCounterA = 0;
    std::int32_t idlePeriods = 0;
    std::int32_t jumpCount = 0;
    std::int32_t enemiesDefeated = 0;
    std::int32_t flasksMade = 0;
    std::int32_t bikesMade = 0;
    std::int32_t bombsMade = 0;
    std::int32_t stoolsMade = 0;
    std::int32_t airHornsMade = 0;
    std::int32_t wordCounterB = 0;
    bool playerFrozen = false;
    bool patientHurt = false;
    std::int32_t karma = 0;
    std::vector<WordRecord> savedWords;
    bool curtainsOpening = false;
    bool backdropRaised = false;
    bool finalLayerMoveDone = false;
    bool stageOneStarted = false;
    bool checkpoint12Touched = false;
    bool checkpoint13Touched = false;
    bool checkpoint14Touched = false;
    bool layerMoveBlocked = false;
    bool bossStageStarted = false;
    bool backdropRising = false;
    bool hariboteWaiting = false;

    friend bool operator==(const GameState&, const GameState&) = default;
};

/// The one record of the running game; every part reads and writes its fields directly.
extern GameState gameState;

/// While false, layers, materials, silhouette objects and items draw nothing (the end of the
/// game). True at start; `ResetGameState` leaves it alone.
extern bool drawStageObjects;

/// Starts the record afresh: every field takes its starting value and `savedWords` is emptied.
void ResetGameState();
