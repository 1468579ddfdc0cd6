/*
 * Turns placement values into static sensor boxes and writes a checkpoint's result into the shared
 * gameState once the player's body touches the box. Place has to come before Init, because Init
 * builds the box from the placed position and size and a later Place would not move it. Update
 * then polls the box's contacts until the first touch is recorded. Problems found by Init go to
 * stderr and do not stop the checkpoint from existing.
 */
#include "game/adversary/check_point.hpp"

#include "game/physics/body_builders.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/physics/contact_kind.hpp"

#include <box2d/b2_fixture.h>
#include <cmath>
#include <cstddef>
#include <iostream>

namespace {

/// Weightless, so the box is static; it only senses.
constexpr Tumble::Physics::FixtureMaterial kTriggerMaterial{0.0f, 0.0f, 0.0f};
constexpr Tumble::Physics::BodyFlags kTriggerFlags{true, true};

bool IsFinite(const glm::vec3& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

void Report(const CheckPoint& checkPoint, const char* problem) {
    std::cerr << "quillowby: checkpoint of kind " << checkPoint.checkpointKind << " at ("
              << checkPoint.position.x << ", " << checkPoint.position.y << "): " << problem << '\n';
}

} // namespace

std::unique_ptr<CheckPoint> CheckPoint::Clone() const {
    return std::make_unique<CheckPoint>(*this);
}

void CheckPoint::Place(const CheckPointPlacementRow& row) {
    checkpointKind = row.type;
    position = glm::vec3(row.x, row.y, row.z);
    size = glm::vec2(row.width, row.height);
    depthLevel = row.depthLevel;
}

void CheckPoint::Init() {
    if (Tumble::Physics::BuildBoxBody(triggerBody, b2Vec2(position.x, position.y), b2Vec2(size.x, size.y),
                                      kTriggerMaterial, kTriggerFlags)) {
        triggerBody.ApplyFilter(Tumble::Physics::FilterEntry::kCheckPoint);
        triggerBody.SetKind(Tumble::Physics::ContactKind::kCheckPoint);
        // Fixture 0 is there to use only after a successful build, hence its place in this branch.
        // A sensor reports contacts without blocking the player.
        triggerBody.GetFixture(0)->fixture->SetSensor(true);
    } else {
        Report(*this, "its box needs a position and a positive size; the player can never touch it");
    }
    if (!CheckPointKind::IsKnown(checkpointKind)) {
        Report(*this, "no such kind; touching it only ends the events other checkpoints began");
    }
    // Only the position is set here; respawnRank and respawnLayer stay untouched until a respawn
    // point is reached.
    if (checkpointKind == CheckPointKind::kFirstRespawnPoint) {
        // A respawn point that is not a number would lose the player for good after a fall.
        if (IsFinite(position)) {
            gameState.respawnPosition = position;
        } else {
            Report(*this, "its position is not a number; the respawn point stays where it was");
        }
    }
}

void CheckPoint::Update() {
    // The kinds are bit flags, so the test still holds while bodies of other kinds touch the box.
    if (activated || (triggerBody.GetTouchingKinds() & Tumble::Physics::ContactKind::kPlayer) == 0) {
        return;
    }
    activated = true;
    RecordFirstTouch();
}

void CheckPoint::RecordFirstTouch() const {
    using namespace CheckPointKind;
    if (checkpointKind >= kFirstTimingMark && checkpointKind <= kLastTimingMark) {
        // Kind 1 goes to index 0 and kind 3 to index 2; the range check above keeps the index from
        // going negative.
        gameState.checkpointFrames[static_cast<std::size_t>(checkpointKind - kFirstTimingMark)] =
            gameState.stageFrames;
    }
    if (checkpointKind == kBossTrigger) {
        gameState.bossTriggered = true;
    }
    if (checkpointKind == kStageGoal) {
        gameState.stageGoalReached = true;
    }
    // The comparison is strict: after kind 9, touching kind 8 or another 9 changes nothing, while
    // 10 moves the respawn point.
    if (checkpointKind >= kFirstRespawnPoint && checkpointKind <= kLastRespawnPoint &&
        gameState.respawnRank < checkpointKind) {
        gameState.respawnRank = checkpointKind;
        gameState.respawnPosition = position;
        gameState.respawnLayer = depthLevel;
    }
    // Every first touch ends the events the previous checkpoint began, or begins its own.
    gameState.finalLayerMoveArmed = checkpointKind == kFinalLayerMove;
    // Touching kind 13 after 12 clears the flag for 12 and sets the one for 13; a timing mark
    // clears all four flags.
    gameState.checkpoint12Touched = checkpointKind == kFirstAssistantEvent;
    gameState.checkpoint13Touched = checkpointKind == kFirstAssistantEvent + 1;
    gameState.checkpoint14Touched = checkpointKind == kLastAssistantEvent;
}
