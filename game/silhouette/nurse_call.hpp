#pragma once

#include "game/silhouette/silhouette_item.hpp"
#include "game/silhouette/silhouette_item_state_base.hpp"

// The nurse call, two sticks in a cross: once its appearance effect has played it starts the
// full-screen nurse-call sequence and drops a huge sensor box of item kind through the whole
// scene, striking every enemy below it. It is never removed: it stays in the items until the
// stage ends, whatever level the player steps to.

class NurseCallStateStorage;

class NurseCall final : public CSilhouetteItem<NurseCall, NurseCallStateStorage> {
public:
    static constexpr ItemKind kKind = kItemNurseCall;
    static constexpr ItemUpdateRule kUpdateRule{false, false};

    NurseCall() = default;
    /// A clone with this nurse call's parameter.
    NurseCall(const NurseCall&) = default;

    /// The state machine, the draw list, the appearance effect and its wait; counted with the
    /// jump stools.
    void Init() override;
    /// Nothing: the nurse call stays until the stage ends.
    void Uninit() override {}
    /// The states, then the wait for the appearance effect; when it is over, the sequence and
    /// the falling box start (once).
    void Update() override;
    /// Nothing: the nurse call is seen through its effects.
    void Draw() override {}
    /// The silhouette's size, at its centre.
    void Place(const glm::vec3& position, std::int32_t depthLevel, float size) override;
    /// The falling box on `secondBody`: half-extents (size / 2, 2 × size), centred at `position`.
    bool CreateBody(glm::vec2 position, float size, Tumble::Physics::FixtureMaterial material) override;

    /// The box that falls through the scene.
    Tumble::Physics::Module::MaterialBody secondBody;
    /// Frames until the box falls; below 0 once it has.
    std::int32_t activationCountdown = 0;

private:
    void Activate();
};

/// Entered when the nurse call is made; moves on to the attack at once.
class NurseCallWaitState final : public CSilhouetteItemStateBase<NurseCall> {
public:
    /// Straight on to the attack.
    void Execute(NurseCall* nurseCall) override;
};

/// The attack's time, counted by the state (shared by every nurse call) until it ends.
class NurseCallAttackState final : public CSilhouetteItemStateBase<NurseCall> {
public:
    /// Frames the attack state lasts.
    static constexpr std::int32_t kAttackFrames = 180;

    /// Starts the count.
    void Enter(NurseCall* nurseCall) override;
    /// Counts a frame; moves on once the count is past the attack's time.
    void Execute(NurseCall* nurseCall) override;

    std::int32_t count = 0;
};

/// The attack is over; nothing more happens.
class NurseCallEndState final : public CSilhouetteItemStateBase<NurseCall> {
public:
    /// Nothing.
    void Execute(NurseCall*) override {}
};

class NurseCallStateStorage final : public ElementStateStorage<NurseCall> {
public:
    static constexpr std::int32_t kWait = 0;
    static constexpr std::int32_t kAttack = 1;
    static constexpr std::int32_t kEnd = 2;

    /// Wait, Attack, End.
    void Build() { BuildStates<NurseCallWaitState, NurseCallAttackState, NurseCallEndState>(); }
};
