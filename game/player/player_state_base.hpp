#pragma once

#include "game/element/element_state_base.hpp"

#include <cstdint>
#include <filesystem>

class CPlayer;

// What every state of the player shares: the tunable movement values (read from PlayerParam.csv
// by each state object when it is made, and again while the developer key R is held), the
// airborne motion rules, and the shared Execute that turns level-switch input, a hit, a bike
// and a jump stool into requests and state changes before the state's own logic runs.

/// Where the tunable movement values live, relative to the game's data root.
inline constexpr const char* kPlayerParamPath = "Resource/CSV/ParamData/PlayerParam.csv";

/// The tunable values of the player's movement. The file holds them in tenths.
struct PlayerTuning {
    /// Horizontal speed while moving.
    float runSpeed = 15.0f;
    float unusedSpeedLimit = 300.0f;
    /// Per-frame change of `verticalStep`.
    float gravity = -0.7f;
    /// Initial `verticalSpeed` of a jump.
    float jumpSpeed = 90.0f;
    float unusedRise = 90.0f;
    float unusedFrames = 30.0f;
};

/// The values of `kPlayerParamPath` under `dataRoot` (the working folder when empty) over
/// `defaults`: cells 0, 1 and 2 × 0.1 replace `runSpeed`, `gravity` and `jumpSpeed`. A missing file
/// changes nothing silently; a file whose cells are missing or not numbers keeps those defaults
/// and says so on stderr.
PlayerTuning LoadPlayerTuning(const PlayerTuning& defaults, const std::filesystem::path& dataRoot = {});

class CPlayerStateBase : public CElementStateBase<CPlayer> {
public:
    /// Nothing on entry.
    void Enter(CPlayer*) override {}
    /// The shared Execute: level-switch input, then a hit, a ride or a high jump (any of which
    /// changes the state and sets `handled`), else the developer reload of the tunable values.
    void Execute(CPlayer* player) override;
    /// Nothing on exit.
    void Exit(CPlayer*) override {}

    /// Reads PlayerParam.csv again into this state object.
    void ReloadTuning();

    PlayerTuning tuning;
    /// Set when the shared Execute changed the state in this frame; the caller stops at once.
    std::uint8_t handled = 0;
    /// Frames spent in the state, for the states that count them.
    float frames = 0.0f;

protected:
    /// Reads PlayerParam.csv over the defaults.
    CPlayerStateBase();

    /// Horizontal motion of the airborne and landing states: the held direction turns the model
    /// and gives the speed; both keys held cancel out to the left. Returns the horizontal speed.
    float HorizontalStep(CPlayer& player) const;
    /// Vertical motion of the same states: the step grows by gravity, the speed by the step, and
    /// the body moves at (horizontalSpeed, `verticalSpeed`).
    void VerticalStep(CPlayer& player, float horizontalSpeed) const;
    /// One frame of airborne (or landing) motion: the horizontal step, then the vertical step.
    void MoveThroughTheAir(CPlayer& player) const;

    /// Whether a material lies within reach to be picked up; takes it when one does.
    static bool CanPickUp(CPlayer& player);
    /// Lets go of every carried material.
    static void DropAll(CPlayer& player);
};
