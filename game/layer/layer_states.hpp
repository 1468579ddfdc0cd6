#pragma once

#include "game/element/element_state_base.hpp"
#include "game/element/element_state_storage.hpp"

class CLayer;

// The three places a terrain piece can have relative to the player's level. Entering a state
// picks the piece's collision filter; Front and Active also pull the piece along in depth.

/// In front of the player's level: a flat silhouette that nothing at the player's level touches.
class CLayerFrontState final : public CElementStateBase<CLayer> {
public:
    void Enter(CLayer* layer) override;
    void Execute(CLayer* layer) override;
    void Exit(CLayer*) override {}
};

/// The player's own level: solid ground, drawn with an outline.
class CLayerActiveState final : public CElementStateBase<CLayer> {
public:
    void Enter(CLayer* layer) override;
    void Execute(CLayer* layer) override;
    void Exit(CLayer*) override {}
};

/// Behind the player's level: faded into the background; its filter is picked once, on entry,
/// by how far behind it lies.
class CLayerBackState final : public CElementStateBase<CLayer> {
public:
    void Enter(CLayer* layer) override;
    void Execute(CLayer* layer) override;
    void Exit(CLayer*) override {}
};

class CLayerStateStorage final : public ElementStateStorage<CLayer> {
public:
    static constexpr std::int32_t kFront = 0;
    static constexpr std::int32_t kActive = 1;
    static constexpr std::int32_t kBack = 2;

    /// Front, Active, Back in index order.
    void Build() { BuildStates<CLayerFrontState, CLayerActiveState, CLayerBackState>(); }
};
