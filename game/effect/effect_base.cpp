#include "game/effect/effect_base.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Far below one frame's share of any effect's life, far above the rounding of a few float sums.
constexpr float kBoundaryTolerance = 1.0e-6f;

} // namespace

bool EffectBase::Update() {
    life -= 1;
    if (life <= 0) {
        return false;
    }
    // The phase whose interval holds the progress; at or past the end, the last phase. A frame
    // that lands on a phase's start belongs to that phase, though the float sums of the shares
    // may miss its progress by a rounding step.
    const float progress = Progress() + kBoundaryTolerance;
    float phaseStart = 0.0f;
    for (std::size_t i = 0; i < phaseShares.size() && phaseStart <= progress; ++i) {
        phaseIndex = static_cast<std::int32_t>(i);
        phaseStart += phaseShares[i];
    }
    RunPhase(phaseIndex);
    return true;
}

void EffectBase::BeginLife(const EffectRequest& requested, std::int32_t defaultLife,
                           std::vector<float> shares) {
    request = requested;
    life = requested.duration != 0 ? requested.duration : defaultLife;
    request.duration = life;
    phaseIndex = 0;
    phaseShares = std::move(shares);
}

void EffectBase::ResolveLife(std::int64_t frames) {
    life = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(frames, 0, std::numeric_limits<std::int32_t>::max()));
    request.duration = life;
}

float EffectBase::Progress() const {
    return 1.0f - static_cast<float>(life) / static_cast<float>(TotalLife());
}

float EffectBase::PhaseProgress() const {
    if (phaseIndex < 0 || static_cast<std::size_t>(phaseIndex) >= phaseShares.size()) {
        return 0.0f;
    }
    const auto totalLife = static_cast<float>(TotalLife());
    float earlierPhases = 0.0f;
    for (std::int32_t i = 0; i < phaseIndex; ++i) {
        earlierPhases += totalLife * phaseShares[static_cast<std::size_t>(i)];
    }
    const float share = phaseShares[static_cast<std::size_t>(phaseIndex)];
    return (totalLife - static_cast<float>(life) - earlierPhases) / (share * totalLife);
}

std::uint32_t EffectBase::DrawsPerPicture(std::int64_t frames) {
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(frames, 0, std::numeric_limits<std::uint32_t>::max()));
}
