#pragma once

#include "game/element/element_state_base.hpp"
#include "game/element/element_state_storage.hpp"

#include <cstdint>

class CSilhouetteMaterialBase;

// The seven situations of a material. The states are shared by every material and keep no data;
// each Execute ends by testing where the material now lies relative to the player's level and
// changes state at once when that place has changed.

/// On a level in front of the player: a static, flat black silhouette. A material dropped onto
/// it from the player's level joins it.
class CSilhouetteMaterialSilhouetteState final : public CElementStateBase<CSilhouetteMaterialBase> {
public:
    void Enter(CSilhouetteMaterialBase* material) override;
    void Execute(CSilhouetteMaterialBase* material) override;
    /// A material that was ever carried may fall again once it leaves the front.
    void Exit(CSilhouetteMaterialBase* material) override;
};

/// Resting on the player's level: outlined, pickable, joinable.
class CSilhouetteMaterialIdleState final : public CElementStateBase<CSilhouetteMaterialBase> {
public:
    void Enter(CSilhouetteMaterialBase* material) override;
    void Execute(CSilhouetteMaterialBase* material) override;
    void Exit(CSilhouetteMaterialBase*) override {}
};

/// On a level behind the player: blurred; touches only its own level.
class CSilhouetteMaterialBackState final : public CElementStateBase<CSilhouetteMaterialBase> {
public:
    void Enter(CSilhouetteMaterialBase* material) override;
    void Execute(CSilhouetteMaterialBase* material) override;
    void Exit(CSilhouetteMaterialBase*) override {}
};

/// Held above and ahead of the player, without a body; letting go joins it to a near material
/// or lets it fall.
class CSilhouetteMaterialCarryState final : public CElementStateBase<CSilhouetteMaterialBase> {
public:
    void Enter(CSilhouetteMaterialBase* material) override;
    void Execute(CSilhouetteMaterialBase* material) override;
    void Exit(CSilhouetteMaterialBase* material) override;
};

/// Snapped onto its partner: the pair becomes an item once the player stands behind it.
class CSilhouetteMaterialItemState final : public CElementStateBase<CSilhouetteMaterialBase> {
public:
    void Enter(CSilhouetteMaterialBase* material) override;
    void Execute(CSilhouetteMaterialBase* material) override;
    void Exit(CSilhouetteMaterialBase* material) override;
};

/// Out of play, unseen and without a body, until it comes back at its placement.
class CSilhouetteMaterialWaitRespawnState final : public CElementStateBase<CSilhouetteMaterialBase> {
public:
    /// Frames out of play.
    static constexpr std::int32_t kRespawnFrames = 150;

    void Enter(CSilhouetteMaterialBase* material) override;
    void Execute(CSilhouetteMaterialBase* material) override;
    void Exit(CSilhouetteMaterialBase*) override {}
};

/// Another material is snapped onto this one.
class CSilhouetteMaterialJointState final : public CElementStateBase<CSilhouetteMaterialBase> {
public:
    void Enter(CSilhouetteMaterialBase* material) override;
    void Execute(CSilhouetteMaterialBase* material) override;
    void Exit(CSilhouetteMaterialBase* material) override;
};

class CSilhouetteMaterialStateStorage final : public ElementStateStorage<CSilhouetteMaterialBase> {
public:
    static constexpr std::int32_t kSilhouette = 0;
    static constexpr std::int32_t kIdle = 1;
    static constexpr std::int32_t kBack = 2;
    static constexpr std::int32_t kCarry = 3;
    static constexpr std::int32_t kItem = 4;
    static constexpr std::int32_t kWaitRespawn = 5;
    static constexpr std::int32_t kJoint = 6;

    /// The state a material takes on a level of that relation (LayerRelation) to the player's:
    /// silhouette in front, idle on it, back behind it.
    static std::int32_t IndexForRelation(std::int32_t relation);

    void Build() {
        BuildStates<CSilhouetteMaterialSilhouetteState, CSilhouetteMaterialIdleState, CSilhouetteMaterialBackState,
                    CSilhouetteMaterialCarryState, CSilhouetteMaterialItemState,
                    CSilhouetteMaterialWaitRespawnState, CSilhouetteMaterialJointState>();
    }
};
