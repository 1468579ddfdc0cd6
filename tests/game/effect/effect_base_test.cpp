/*
 * Checks how an effect ages and which phase each frame of its life runs, without a manager or any
 * graphics. PhaseProbe hands its shares and life to BeginLife in Init, and the Update calls that
 * follow reach its RunPhase, which records the phase index and both progress values. Init has to
 * come before the first Update. The tests then compare these records with tables worked out from
 * the shares.
 */
#include "game/effect/effect_base.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// An effect of chosen phases and life that writes down what every frame runs.
class PhaseProbe final : public EffectBase {
public:
    PhaseProbe(std::vector<float> shares, std::int32_t frames)
        : probeShares(std::move(shares)), ownLife(frames) {}

    // The probe's own life counts when the request's duration is 0; any other duration, even a
    // negative one, takes its place.
    void Init(const EffectRequest& requested) override { BeginLife(requested, ownLife, probeShares); }
    void Draw() override {}

    std::vector<std::int32_t> phasesRun;
    std::vector<float> progress;
    std::vector<float> phaseProgress;

private:
    // Reads both progress values while the phase runs, so they belong to that frame. The three
    // records grow together: entry 0 is frame 1.
    void RunPhase(std::int32_t index) override {
        phasesRun.push_back(index);
        progress.push_back(Progress());
        phaseProgress.push_back(PhaseProgress());
    }

    std::vector<float> probeShares;
    std::int32_t ownLife;
};

/// Ages the effect until its life runs out; the number of Update calls made.
int RunToTheEnd(EffectBase& effect) {
    // Starts at 1 to count the last call too, the one that returns false and ends the loop. A life
    // of 4 gives three true results and one false, so 4.
    int updates = 1;
    while (effect.Update()) {
        ++updates;
    }
    return updates;
}

std::vector<std::int32_t> Repeated(std::int32_t phase, int frames) {
    return std::vector<std::int32_t>(frames, phase);
}

std::vector<std::int32_t> Joined(std::vector<std::vector<std::int32_t>> parts) {
    std::vector<std::int32_t> joined;
    for (const auto& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

TEST(EffectLife, AnEffectOfLifeTenRunsNinePhasesAndIsOverInItsTenthUpdate) {
    PhaseProbe effect({0.7f, 0.1f, 0.2f}, 10);
    effect.Init({});
    for (int frame = 1; frame <= 9; ++frame) {
        EXPECT_TRUE(effect.Update()) << "frame " << frame;
    }
    // Nine updates run nine phases and leave a life of 1; the tenth uses up that 1 and returns
    // false before any phase runs.
    EXPECT_EQ(effect.phasesRun.size(), 9u);
    EXPECT_EQ(effect.Life(), 1);

    EXPECT_FALSE(effect.Update());
    EXPECT_EQ(effect.phasesRun.size(), 9u) << "the last frame runs no phase";
}

TEST(EffectLife, ANegativeDurationEndsTheEffectInItsFirstUpdate) {
    PhaseProbe effect({1.0f}, 10);
    EffectRequest request;
    request.duration = -4;
    effect.Init(request);
    // The negative life is kept as given, not raised to 0, and the first Update already finds it
    // run out.
    EXPECT_EQ(effect.Life(), -4);
    EXPECT_FALSE(effect.Update());
    EXPECT_TRUE(effect.phasesRun.empty());
}

TEST(EffectLife, InitKeepsTheRequestWithTheTotalLifeInItsDurationSlot) {
    PhaseProbe effect({1.0f}, 10);
    EffectRequest request;
    request.name = "Spark";
    request.scale = 2.5f;
    effect.Init(request);
    // The request left its duration at 0, so the slot now holds the probe's own life of 10, while
    // name and scale come through unchanged.
    EXPECT_EQ(effect.Request().duration, 10);
    EXPECT_EQ(effect.TotalLife(), 10);
    EXPECT_EQ(effect.Request().name, "Spark");
    EXPECT_FLOAT_EQ(effect.Request().scale, 2.5f);

    effect.Update();
    EXPECT_EQ(effect.TotalLife(), 10) << "ageing leaves the total";
}

struct PhaseWalkCase {
    std::string name;
    std::vector<float> shares;
    std::int32_t life;
    std::vector<std::int32_t> phases;
};

void PrintTo(const PhaseWalkCase& walk, std::ostream* out) {
    *out << walk.name;
}

class PhaseWalk : public testing::TestWithParam<PhaseWalkCase> {};

TEST_P(PhaseWalk, EachFrameRunsThePhaseWhoseShareOfTheLifeItFallsIn) {
    PhaseProbe effect(GetParam().shares, GetParam().life);
    effect.Init({});
    EXPECT_EQ(RunToTheEnd(effect), GetParam().life);
    EXPECT_EQ(effect.phasesRun, GetParam().phases);
}

// Frame f of life L falls in the phase whose span of the summed shares holds f / L, and the frame
// that ends the life runs none. For "Blank" the phases start at 0, 0.7 and 0.8 of 10 frames:
// frames 1 to 6 run phase 0, frame 7 phase 1, frames 8 and 9 phase 2.
INSTANTIATE_TEST_SUITE_P(
    Table, PhaseWalk,
    testing::Values(
        PhaseWalkCase{"Blank", {0.7f, 0.1f, 0.2f}, 10, Joined({Repeated(0, 6), {1}, Repeated(2, 2)})},
        PhaseWalkCase{"Line", {0.7f, 0.3f}, 30, Joined({Repeated(0, 20), Repeated(1, 9)})},
        PhaseWalkCase{"Ring", {0.7f, 0.3f}, 60, Joined({Repeated(0, 41), Repeated(1, 18)})},
        // A frame that lands exactly on a phase's start belongs to that phase.
        PhaseWalkCase{"SilhouetteOfItsOwnLife",
                      {0.3f, 0.4f, 0.3f},
                      10,
                      Joined({Repeated(0, 2), Repeated(1, 4), Repeated(2, 3)})},
        PhaseWalkCase{"SilhouetteOfALayerSwitch",
                      {0.3f, 0.4f, 0.3f},
                      24,
                      Joined({Repeated(0, 7), Repeated(1, 9), Repeated(2, 7)})},
        PhaseWalkCase{
            "LayerMove", {0.1f, 0.1f, 0.8f}, 60, Joined({Repeated(0, 5), Repeated(1, 6), Repeated(2, 48)})},
        PhaseWalkCase{"OnePhase", {1.0f}, 4, Repeated(0, 3)},
        PhaseWalkCase{"Halves", {0.5f, 0.5f}, 4, {0, 1, 1}},
        PhaseWalkCase{"LifeOfTwo", {0.7f, 0.3f}, 2, {0}}),
    [](const testing::TestParamInfo<PhaseWalkCase>& caseInfo) { return caseInfo.param.name; });

TEST(EffectPhases, ProgressCountsTheWholeLifeAndPhaseProgressTheCurrentPhase) {
    PhaseProbe effect({0.5f, 0.5f}, 8);
    effect.Init({});
    RunToTheEnd(effect);

    // With life 8 each frame adds 1/8 to the whole and 1/4 to its phase of four frames. Frame 4
    // stands at exactly 0.5, so it opens phase 1 and its phase progress is back at 0.
    const std::vector<float> progress{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f};
    const std::vector<float> phaseProgress{0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f};
    ASSERT_EQ(effect.progress.size(), progress.size());
    for (std::size_t frame = 0; frame < progress.size(); ++frame) {
        EXPECT_NEAR(effect.progress[frame], progress[frame], 1e-6f) << "frame " << frame + 1;
        EXPECT_NEAR(effect.phaseProgress[frame], phaseProgress[frame], 1e-6f) << "frame " << frame + 1;
    }
}

} // namespace
