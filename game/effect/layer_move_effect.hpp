#pragma once

#include "game/effect/effect_base.hpp"

// The start of a layer switch as the player sees it: the player's silhouette squashes, the
// whirl fills the screen (into it going back, out of it coming forward) and the switch sounds.
// The effect itself draws nothing; it keeps its place in the list for the switch's look.
class LayerMoveEffect final : public EffectBase {
public:
    LayerMoveEffect() = default;

    /// Requests the silhouette squash and the whirl and plays the switch sound; type 1 moves in
    /// (a backward switch), type 2 out.
    void Init(const EffectRequest& requested) override;
    /// Draws nothing.
    void Draw() override {}

    /// Into the screen: a backward switch.
    bool moveIn = false;

private:
    void RunPhase(std::int32_t) override {}
};
