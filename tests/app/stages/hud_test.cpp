/*
 * Checks the play screen's two gauges, the patient's life bar and the patient's face, without a
 * window. Both read the global gameState when they are updated, so a test sets life, karma or the
 * hurt flag first, then calls Update and looks at the sprites' visibility and scale. The choice of
 * face is also tested on its own, as a function of life and karma.
 */
#include "app/stages/life_bar.hpp"
#include "app/stages/patient_face.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "game/game_state.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct MoodCase {
    float life;
    std::int32_t karma;
    PatientFace::Mood mood;
};

class PatientMood : public ::testing::TestWithParam<MoodCase> {};

TEST_P(PatientMood, TheLastRuleThatHoldsPicksTheFace) {
    EXPECT_EQ(PatientFace::MoodFor(GetParam().life, GetParam().karma), GetParam().mood)
        << "life " << GetParam().life << ", karma " << GetParam().karma;
}

// The pairs 12001/12000 and 3801/3800 pin the limits: Good needs life above 12000, Bad begins at
// 3800. Karma 40 lifts a life of 5000 from Normal to Good, while 39 leaves 8000 Normal. Bad
// outranks Good: 3800 stays Bad at karma 40, and karma -40 makes even 15000 Bad.
INSTANTIATE_TEST_SUITE_P(LifeAndKarma, PatientMood,
                         ::testing::Values(MoodCase{18000.0f, 0, PatientFace::Mood::Good},
                                           MoodCase{12001.0f, 0, PatientFace::Mood::Good},
                                           MoodCase{12000.0f, 0, PatientFace::Mood::Normal},
                                           MoodCase{3801.0f, 0, PatientFace::Mood::Normal},
                                           MoodCase{3800.0f, 0, PatientFace::Mood::Bad},
                                           MoodCase{5000.0f, 40, PatientFace::Mood::Good},
                                           MoodCase{3800.0f, 40, PatientFace::Mood::Bad},
                                           MoodCase{15000.0f, -40, PatientFace::Mood::Bad},
                                           MoodCase{8000.0f, 39, PatientFace::Mood::Normal}));

class Hud : public ::testing::Test {
protected:
    void SetUp() override { ResetGameState(); }
    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
};

TEST_F(Hud, AHitMakesTheBarBlinkForThirtyOneFrames) {
    LifeBar bar;
    bar.SetUp();
    gameState.patientHurt = true;
    std::vector<int> hiddenFrames;
    // The limit of 40 ends the loop should the flag never clear. The bar is hidden on every fifth
    // update from the first, including frame 30, so one more update is needed to bring it back.
    for (int frame = 0; frame < 40 && gameState.patientHurt; ++frame) {
        bar.Update();
        if (!bar.bar.visible) {
            hiddenFrames.push_back(frame);
        }
    }
    EXPECT_EQ(hiddenFrames, (std::vector<int>{0, 5, 10, 15, 20, 25, 30}));
    EXPECT_FALSE(gameState.patientHurt);
    bar.Update();
    EXPECT_TRUE(bar.bar.visible);
}

TEST_F(Hud, LifeAboveFullIsClampedAndTheBarShrinksWithTheLife) {
    LifeBar bar;
    bar.SetUp();
    gameState.patientLife = 19500.0f;
    bar.Update();
    EXPECT_EQ(gameState.patientLife, kFullPatientLife);
    EXPECT_FLOAT_EQ(bar.bar.scale.x, 1.0f);
    // A quarter of the full 18000 gives a scale of 0.25.
    gameState.patientLife = 4500.0f;
    bar.Update();
    EXPECT_FLOAT_EQ(bar.bar.scale.x, 0.25f);
}

TEST_F(Hud, OnlyTheFaceAndLabelOfTheMoodAreShown) {
    PatientFace face;
    face.SetUp();
    gameState.patientLife = 3000.0f;
    face.Update();
    EXPECT_TRUE(face.badFace.visible);
    EXPECT_TRUE(face.badLabel.visible);
    EXPECT_FALSE(face.visible);
    EXPECT_FALSE(face.normalFace.visible);
    EXPECT_FALSE(face.goodLabel.visible);
    EXPECT_TRUE(face.faceFrame.visible);
}

TEST_F(Hud, LabelsPulseBetweenEightyAndNinetyFivePercent) {
    PatientFace face;
    face.SetUp();
    // Both start outside the expected range, so the first sample replaces them.
    float smallest = 1.0f;
    float largest = 0.0f;
    for (int frame = 0; frame < 64; ++frame) {
        face.Update();
        smallest = std::min(smallest, face.goodLabel.scale.x);
        largest = std::max(largest, face.goodLabel.scale.x);
    }
    EXPECT_FLOAT_EQ(smallest, 0.8f);
    EXPECT_NEAR(largest, 0.95f, 0.002f);
}

} // namespace
