#pragma once

#include "game/adversary/check_point.hpp"
#include "game/element/family_pass.hpp"
#include "tests/game/player/player_stage.hpp"

#include <array>
#include <box2d/b2_body.h>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <ostream>

// What checkpoints write into the game state, side by side, so a test compares all of it at once.
struct CheckPointRecord {
    std::array<std::int32_t, 3> checkpointFrames{};
    bool bossTriggered = false;
    bool stageGoalReached = false;
    bool finalLayerMoveArmed = false;
    std::int32_t respawnRank = 0;
    glm::vec3 respawnPosition{0.0f};
    std::int32_t respawnLayer = 0;
    bool checkpoint12Touched = false;
    bool checkpoint13Touched = false;
    bool checkpoint14Touched = false;

    /// The record as the game state holds it now.
    static CheckPointRecord Now() {
        return {gameState.checkpointFrames,    gameState.bossTriggered,       gameState.stageGoalReached,
                gameState.finalLayerMoveArmed, gameState.respawnRank,         gameState.respawnPosition,
                gameState.respawnLayer,        gameState.checkpoint12Touched, gameState.checkpoint13Touched,
                gameState.checkpoint14Touched};
    }

    friend bool operator==(const CheckPointRecord&, const CheckPointRecord&) = default;
};

inline void PrintTo(const CheckPointRecord& record, std::ostream* out) {
    *out << "{frames " << record.checkpointFrames[0] << ' ' << record.checkpointFrames[1] << ' '
         << record.checkpointFrames[2] << ", boss " << record.bossTriggered << ", goal "
         << record.stageGoalReached << ", armed " << record.finalLayerMoveArmed << ", respawn rank "
         << record.respawnRank << " at (" << record.respawnPosition.x << ", " << record.respawnPosition.y
         << ", " << record.respawnPosition.z << ") level " << record.respawnLayer << ", events "
         << record.checkpoint12Touched << record.checkpoint13Touched << record.checkpoint14Touched << '}';
}

// The player's small stage with checkpoints along its ground, run as the stage runs them: the
// player's update, then the checkpoints' update and reap. Checkpoints stand in slots ten units
// apart, away from the player's start, so the player stands in at most one at a time.
class CheckPointStage : public PlayerStage {
public:
    /// The x of each slot; the ground spans x -104..-24, the player starts at -64.
    static constexpr std::array<float, 5> kSlotX{-100.0f, -90.0f, -80.0f, -40.0f, -30.0f};
    /// A checkpoint's box reaches this high above the ground on each side of its centre.
    static constexpr float kHalfHeight = 5.0f;

    CheckPointStage() = default;
    explicit CheckPointStage(const Options& options) : PlayerStage(options) {}

    void UpdateFamiliesAfterPlayer() override { UpdateAndReap(storage->checkPoints); }

    /// Adds a row for a checkpoint of `kind` in slot `slot`, standing on the ground, on depth level
    /// `level` (at that level's depth), to the stage's checkpoint table.
    CheckPointPlacementRow& PlaceInSlot(std::int32_t kind, std::size_t slot, std::int32_t level = 0) {
        CheckPointPlacementRow row;
        row.type = kind;
        row.x = kSlotX.at(slot);
        row.y = kGroundTop + kHalfHeight;
        row.z = static_cast<float>(level);
        row.width = 1.0f;
        row.height = kHalfHeight;
        row.depthLevel = level;
        return storage->placements.checkPoints.emplace_back(row);
    }

    /// Where the checkpoint of slot `slot` stands, as its row gives it.
    static glm::vec3 SlotPosition(std::size_t slot, std::int32_t level = 0) {
        return {kSlotX.at(slot), kGroundTop + kHalfHeight, static_cast<float>(level)};
    }

    /// Puts the player on the ground at x and lets a few frames run.
    void StandAt(float x) {
        Player().body.GetBody()->SetTransform(b2Vec2(x, kGroundTop), 0.0f);
        RunFrames(3);
    }
    /// Puts the player into the checkpoint of slot `slot`.
    void Visit(std::size_t slot) { StandAt(kSlotX.at(slot)); }
    /// Puts the player on the ground between the slots, touching no checkpoint.
    void StepAside() { StandAt(kStartX); }
};
