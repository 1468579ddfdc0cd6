#pragma once

#include "game/element/element_state_base.hpp"
#include "game/element/element_state_storage.hpp"

class CGameCamera;

// The camera's four ways of choosing its goal.

/// Waits one frame, then chases.
class CGameCameraIdleState final : public CElementStateBase<CGameCamera> {
public:
    void Enter(CGameCamera*) override {}
    void Execute(CGameCamera* camera) override;
    void Exit(CGameCamera*) override {}
};

/// Follows the player a tenth of the way per frame until a framing point takes over.
class CGameCameraChaseState final : public CElementStateBase<CGameCamera> {
public:
    void Enter(CGameCamera*) override {}
    void Execute(CGameCamera* camera) override;
    void Exit(CGameCamera*) override {}
};

/// Eases slowly towards the framing point while it is in force, then goes back to what it was doing.
class CGameCameraControlChaseState final : public CElementStateBase<CGameCamera> {
public:
    void Enter(CGameCamera* camera) override;
    void Execute(CGameCamera* camera) override;
    void Exit(CGameCamera*) override {}
};

/// The boss stage: follows the player from above until a framing point takes over.
class CGameCameraBossState final : public CElementStateBase<CGameCamera> {
public:
    void Enter(CGameCamera* camera) override;
    void Execute(CGameCamera* camera) override;
    void Exit(CGameCamera*) override {}
};

class CGameCameraStateStorage final : public ElementStateStorage<CGameCamera> {
public:
    /// Idle, Chase, ControlChase, Boss in index order.
    void Build() {
        BuildStates<CGameCameraIdleState, CGameCameraChaseState, CGameCameraControlChaseState,
                    CGameCameraBossState>();
    }
};
