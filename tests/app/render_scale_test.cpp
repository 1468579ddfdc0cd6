/*
 * Checks how the render resolution follows the cost of frames, and how the command line chooses
 * between that and a fixed resolution. The governor tests feed one governor whole seconds of
 * made-up frame costs and read the resolution after each second; the governor keeps its state
 * between seconds, so the order of the calls matters. The option tests run command lines through
 * the parser and compare the fixed value, if there is one, and whether frame costs are followed.
 * No frame is drawn and no time is measured.
 */
#include "app/automation/launch_options.hpp"
#include "app/render_scale_governor.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Milliseconds for one frame at 30 frames a second, about 33.3.
constexpr double kBudget = 1000.0 / 30.0;

/// Feeds the governor one second of frames that each cost the same.
float AfterOneSecondAt(RenderScaleGovernor& governor, double milliseconds) {
    float resolution = governor.Resolution();
    // Thirty frames make one second at the budget's rate. The value returned is the one the last
    // frame gave, so a change made on the thirtieth frame is seen.
    for (int frame = 0; frame < 30; ++frame) {
        resolution = governor.Observe(milliseconds);
    }
    return resolution;
}

TEST(RenderScaleGovernor, FramesOverBudgetLowerTheResolutionAStepASecondDownToHalf) {
    RenderScaleGovernor governor(kBudget);
    // Each second takes off an eighth: 1.0, 0.875, 0.75, 0.625, 0.5.
    EXPECT_FLOAT_EQ(AfterOneSecondAt(governor, 45.0), 0.875f);
    EXPECT_FLOAT_EQ(AfterOneSecondAt(governor, 45.0), 0.75f);
    EXPECT_FLOAT_EQ(AfterOneSecondAt(governor, 45.0), 0.625f);
    EXPECT_FLOAT_EQ(AfterOneSecondAt(governor, 45.0), 0.5f);
    EXPECT_FLOAT_EQ(AfterOneSecondAt(governor, 45.0), 0.5f) << "never below half";
}

TEST(RenderScaleGovernor, OnlyFramesWithRoomToSpareBringTheResolutionBack) {
    RenderScaleGovernor governor(kBudget);
    // Two slow seconds bring the resolution to 0.75, which leaves room to see it held, raised and
    // stopped at full.
    AfterOneSecondAt(governor, 45.0);
    AfterOneSecondAt(governor, 45.0);
    EXPECT_FLOAT_EQ(AfterOneSecondAt(governor, 30.0), 0.75f) << "inside the budget but without room: held";
    EXPECT_FLOAT_EQ(AfterOneSecondAt(governor, 12.0), 0.875f);
    EXPECT_FLOAT_EQ(AfterOneSecondAt(governor, 12.0), 1.0f);
    EXPECT_FLOAT_EQ(AfterOneSecondAt(governor, 12.0), 1.0f) << "never above full";
}

/// Feeds the governor one second in which the first slowFrames frames cost slowMilliseconds and
/// the rest fit the budget easily.
float AfterOneSecondWithSlowFrames(RenderScaleGovernor& governor, int slowFrames, double slowMilliseconds) {
    float resolution = governor.Resolution();
    for (int frame = 0; frame < 30; ++frame) {
        // The remaining frames cost 25 ms, which is under the budget of about 33.3 ms.
        resolution = governor.Observe(frame < slowFrames ? slowMilliseconds : 25.0);
    }
    return resolution;
}

TEST(RenderScaleGovernor, AFewSlowFramesInASecondDoNotLowerIt) {
    // A stage loading and the first draws compiling their shaders: a handful of long frames.
    RenderScaleGovernor governor(kBudget);
    // The average here is (6 x 900 + 24 x 25) / 30 = 200 ms, far over the budget, yet the
    // resolution holds: a rule based on the average would fail this test.
    EXPECT_FLOAT_EQ(AfterOneSecondWithSlowFrames(governor, 6, 900.0), 1.0f);
}

TEST(RenderScaleGovernor, FramesThatOftenMissTheBudgetLowerItEvenWhenTheTypicalFrameFits) {
    // Seven frames of thirty over the budget is stutter a player sees, though most frames fit.
    RenderScaleGovernor governor(kBudget);
    // The average is only (7 x 40 + 23 x 25) / 30 = 28.5 ms, inside the budget, and still the
    // resolution drops. With the test above, this puts the limit between six and seven slow frames
    // in thirty.
    EXPECT_FLOAT_EQ(AfterOneSecondWithSlowFrames(governor, 7, 40.0), 0.875f);
}

// One command line and what it should give. In a refused case only accepted is compared, since the
// test returns before it reads the last two fields.
struct RenderScaleCase {
    std::vector<const char*> arguments;
    bool accepted;
    std::optional<float> fixed;
    bool followsFrameCosts;
};

class RenderScaleOption : public testing::TestWithParam<RenderScaleCase> {};

TEST_P(RenderScaleOption, IsReadAsAFixedResolutionOrTheAutomaticChoice) {
    const RenderScaleCase& scenario = GetParam();
    // The program's name comes first, as in a real argv; the case's own arguments follow it.
    std::vector<const char*> argv{"quillowby"};
    argv.insert(argv.end(), scenario.arguments.begin(), scenario.arguments.end());
    std::string error;
    const auto options = Automation::ParseLaunchOptions(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_EQ(options.has_value(), scenario.accepted) << error;
    if (!options) {
        // A refusal has to name the option, so that the player can tell which argument was wrong.
        EXPECT_NE(error.find("--render-scale"), std::string::npos) << error;
        return;
    }
    // Exact comparison works here because 0.5, 0.75 and 1 have exact binary forms.
    EXPECT_EQ(options->renderScale, scenario.fixed);
    EXPECT_EQ(Automation::FollowsFrameCosts(*options), scenario.followsFrameCosts);
}

// A frame limit alone turns the automatic choice off, and an explicit "auto" turns it on again.
// Both ends of the range, 0.5 and 1, are accepted; values outside it, "nan" and a number with
// trailing text are refused.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RenderScaleOption,
    testing::Values(RenderScaleCase{{}, true, std::nullopt, true},
                    RenderScaleCase{{"--frames", "10"}, true, std::nullopt, false},
                    RenderScaleCase{{"--frames", "10", "--render-scale", "auto"}, true, std::nullopt, true},
                    RenderScaleCase{{"--render-scale", "0.75"}, true, 0.75f, false},
                    RenderScaleCase{{"--render-scale", "0.5"}, true, 0.5f, false},
                    RenderScaleCase{{"--render-scale", "1"}, true, 1.0f, false},
                    RenderScaleCase{{"--render-scale", "0.25"}, false, std::nullopt, false},
                    RenderScaleCase{{"--render-scale", "1.5"}, false, std::nullopt, false},
                    RenderScaleCase{{"--render-scale", "nan"}, false, std::nullopt, false},
                    RenderScaleCase{{"--render-scale", "0.7x"}, false, std::nullopt, false},
                    RenderScaleCase{{"--render-scale", ""}, false, std::nullopt, false}));

} // namespace
