#pragma once

#include "game/effect/effect_base.hpp"

// An effect that shows and sounds nothing: it only holds a place in the effect list for its
// life, so a caller can time something by it.
class EffectBlank final : public EffectBase {
public:
    EffectBlank() = default;

    /// Lives 10 frames unless the request's duration says otherwise.
    void Init(const EffectRequest& requested) override;
    /// Draws nothing.
    void Draw() override {}

private:
    void RunPhase(std::int32_t) override {}
};
