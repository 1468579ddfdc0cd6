#pragma once

#include "game/effect/effect_request.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// What every short-lived effect shares: it counts its frames down, finds which of its phases
// (shares of its whole life) the frame falls in and runs that phase's work; the effect manager
// deletes it in the frame its life runs out.
class EffectBase {
public:
    virtual ~EffectBase() = default;
    EffectBase(const EffectBase&) = delete;
    EffectBase& operator=(const EffectBase&) = delete;

    /// Keeps a copy of requested and sets the effect up; Life() is then the number of frames it runs.
    virtual void Init(const EffectRequest& requested) = 0;
    /// One frame: counts the life down; false once it has run out (no phase runs then and the
    /// effect is to be deleted), otherwise runs the phase the frame falls in and returns true.
    virtual bool Update();
    /// Draws the effect as it stands this frame.
    virtual void Draw() = 0;

    /// Frames left.
    std::int32_t Life() const { return life; }
    /// Frames the effect runs in all, as Init resolved them.
    std::int32_t TotalLife() const { return request.duration; }
    /// The phase the last Update ran.
    std::int32_t PhaseIndex() const { return phaseIndex; }
    /// The request as Init kept it, its duration replaced by the total life.
    const EffectRequest& Request() const { return request; }
    /// Each phase's share of the whole life, in order.
    const std::vector<float>& PhaseShares() const { return phaseShares; }

protected:
    /// The default life of an effect whose life is its animation's length, known only once the
    /// animation is loaded.
    static constexpr std::int32_t kLifeFromAnimation = 0;

    EffectBase() = default;

    /// The work of the phase at index, from the class's table of phases.
    virtual void RunPhase(std::int32_t index) = 0;

    /// The start of every Init: keeps the request, takes defaultLife unless the request's duration
    /// (when not 0) replaces it, and sets the phases' shares.
    void BeginLife(const EffectRequest& requested, std::int32_t defaultLife, std::vector<float> shares);
    /// Replaces the life with one the effect worked out from its content (never below 0).
    void ResolveLife(std::int64_t frames);
    /// How much of the whole life has gone: 0 at the start, 1 at the end.
    float Progress() const;
    /// How much of the current phase has gone: 0 at its start, 1 at its end.
    float PhaseProgress() const;

    /// A frame wait as draws per picture of a texture animation: negative waits count as 0.
    static std::uint32_t DrawsPerPicture(std::int64_t frames);

    /// Runs the member at index of a class's phase table; an index beyond the table does nothing.
    template <typename Effect, std::size_t N>
    static void RunFromTable(Effect& effect, const std::array<void (Effect::*)(), N>& phases,
                             std::int32_t index) {
        if (index >= 0 && static_cast<std::size_t>(index) < N) {
            (effect.*phases[static_cast<std::size_t>(index)])();
        }
    }

    std::int32_t life = 0;
    std::int32_t phaseIndex = 0;
    /// The duration slot holds the total life once Init has run.
    EffectRequest request;
    std::vector<float> phaseShares;
};
