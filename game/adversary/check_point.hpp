#pragma once

#include "game/element/3d_element_base.hpp"
#include "game/element/placement_rows.hpp"
#include "game/game_state.hpp"
#include "game/physics/material_body.hpp"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

// An invisible trigger box placed from the stage's checkpoint file. The first time the player's
// body enters it, it records progress in the game state by its checkpoint kind: timing marks,
// the boss trigger, the stage goal, the final layer move, respawn points and the assistant's
// events. It is never drawn and stays for the whole stage.

/// The kinds a checkpoint placement names (the row's "Type"), and what each records.
namespace CheckPointKind {
/// 1 to 3: the stage's count of 60-frame periods goes into `checkpointFrames` entry 1 to 3.
inline constexpr std::int32_t kFirstTimingMark = 1;
inline constexpr std::int32_t kLastTimingMark = 3;
/// Brings on the boss's second appearance.
inline constexpr std::int32_t kBossTrigger = 4;
inline constexpr std::int32_t kStageGoal = 5;
/// Arms the final layer move until any other checkpoint is touched.
inline constexpr std::int32_t kFinalLayerMove = 6;
/// 7 to 11: respawn points; a kind is also its rank, and only a higher rank moves the respawn
/// point. The first one is the stage's starting respawn point, set when it is placed.
inline constexpr std::int32_t kFirstRespawnPoint = kFirstRespawnRank;
inline constexpr std::int32_t kLastRespawnPoint = 11;
/// 12 to 14: events the assistant remarks on, each until any other checkpoint is touched.
inline constexpr std::int32_t kFirstAssistantEvent = 12;
inline constexpr std::int32_t kLastAssistantEvent = 14;

/// Whether a placement of `kind` records anything.
constexpr bool IsKnown(std::int32_t kind) {
    return kind >= kFirstTimingMark && kind <= kLastAssistantEvent;
}
} // namespace CheckPointKind

class CheckPoint final : public C3DElementBase {
public:
    CheckPoint() = default;
    /// A clone copies the placement and the flags; its trigger box is made by its Init.
    CheckPoint(const CheckPoint& other) = default;

    /// The static sensor box of half size `size` at `position`, met only by the player's body
    /// and the fixtures on the default filter. The first respawn point also becomes the game's
    /// respawn point here. A kind that records nothing, or a box that cannot be built, is
    /// reported on stderr.
    void Init() override;
    /// Nothing: the trigger box leaves the world with the checkpoint.
    void Uninit() override {}
    /// On the first frame the player's body is inside the box, records the checkpoint's kind in
    /// the game state; never again afterwards.
    void Update() override;
    /// A new checkpoint with this one's placement.
    std::unique_ptr<CheckPoint> Clone() const;
    /// Copies the row's seven values: kind, position, size (half width and half height of the
    /// box) and depth level.
    void Place(const CheckPointPlacementRow& row);

    Tumble::Physics::Module::MaterialBody triggerBody;
    std::int32_t checkpointKind = 0;
    glm::vec3 position{0.0f};
    glm::vec2 size{0.0f};
    std::int32_t depthLevel = 0;
    /// Set on the first touch; a checkpoint fires once.
    bool activated = false;
    /// Read by the reap step; checkpoints stay for the whole stage and nothing sets it.
    bool removeFlag = false;

private:
    void RecordFirstTouch() const;
};
