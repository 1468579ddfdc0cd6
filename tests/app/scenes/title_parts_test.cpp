/*
 * Tests the title's moving parts one at a time by calling their Update directly, without a scene
 * or input. Camera tests need no device, while pictures and cages use a headless renderer and
 * textures found relative to the data folder. Durations are measured with TitleUpdatesUntil, and
 * exact comparisons show where a part must land on its target and not merely near it. The cage
 * tests seed the random numbers before set-up, because the sway limits are drawn there.
 */
#include "app/scenes/title/cage_set.hpp"
#include "app/scenes/title/camera_mover.hpp"
#include "app/scenes/title/decision_stamp.hpp"
#include "app/scenes/title/fading_sprite.hpp"
#include "engine/core/random_numbers.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"
#include "tests/support/float_expectations.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

/// Updates until done holds; the number of updates, or -1 after limit.
template <typename Part, typename Done>
int TitleUpdatesUntil(Part& part, Done done, int limit = 1000) {
    // Counting starts at 1 and the condition is tested after the update, so the result includes
    // the update that fulfilled it and is at least 1. The condition is not looked at beforehand.
    for (int update = 1; update <= limit; ++update) {
        part.Update();
        if (done()) {
            return update;
        }
    }
    return -1;
}

TEST(TitleCamera, LandsExactlyOnItsTargetInTheFrameWhenAtMostOneStepRemains) {
    CameraMover mover;
    mover.eye = {0.0f, 0.0f, 0.0f};
    mover.lookAt = {0.0f, 0.0f, 10.0f};
    mover.Apply();
    ASSERT_TRUE(mover.StartMove({0.0f, 0.0f, 2.5f}, 1.0f));
    // Two full steps leave 0.5, which is less than the speed of 1, so the third goes straight to
    // 2.5. These values have exact binary forms, which allows comparison without a tolerance.
    const std::vector<float> expectedZ{1.0f, 2.0f, 2.5f};
    for (const float z : expectedZ) {
        EXPECT_TRUE(mover.IsMoving());
        mover.Update();
        EXPECT_EQ(mover.eye.z, z);
    }
    EXPECT_FALSE(mover.IsMoving());
    // The camera slides without turning.
    EXPECT_EQ(mover.lookAt, glm::vec3(0.0f, 0.0f, 12.5f));
}

TEST(TitleCamera, ItsLongestAxisCoversExactlyItsSpeedEachFrame) {
    CameraMover mover;
    mover.eye = {0.0f, 0.0f, 0.0f};
    mover.Apply();
    // The longest axis needs 3 / 0.5 = 6 frames, and the others are spread over the same six: -1.5
    // / 6 = -0.25 and 0.75 / 6 = 0.125.
    ASSERT_TRUE(mover.StartMove({3.0f, -1.5f, 0.75f}, 0.5f));
    mover.Update();
    ExpectNear(mover.eye, {0.5f, -0.25f, 0.125f});
}

TEST(TitleCamera, RefusesANewFlightWhileOneRunsAndKeepsItsSpeedWhenGivenNone) {
    CameraMover mover;
    ASSERT_TRUE(mover.StartMove(mover.eye + glm::vec3(0.0f, 4.0f, 0.0f), 2.0f));
    EXPECT_FALSE(mover.StartMove(mover.eye, 1.0f));
    // 4 units at speed 2 take two updates, so the refused call changed neither target nor speed.
    EXPECT_EQ(TitleUpdatesUntil(mover, [&] { return !mover.IsMoving(); }), 2);
    // A speed of 0 keeps the last accepted one. Two updates again mean 2 was kept; the refused
    // call's speed of 1 would need four.
    ASSERT_TRUE(mover.StartMove(mover.eye - glm::vec3(0.0f, 4.0f, 0.0f), 0.0f));
    EXPECT_EQ(TitleUpdatesUntil(mover, [&] { return !mover.IsMoving(); }), 2);
}

TEST(TitleCamera, AFlightToWhereItStandsEndsAtOnce) {
    CameraMover mover;
    // The distance is zero on all axes, so a step worked out by dividing by the longest one would
    // be NaN. The flight is still accepted and ends with its first update.
    ASSERT_TRUE(mover.StartMove(mover.eye, 1.0f));
    mover.Update();
    EXPECT_FALSE(mover.IsMoving());
    EXPECT_FALSE(std::isnan(mover.eye.x));
}

// The title's pictures with a device that draws nothing, reading the game's own textures.
class TitlePictures : public ::testing::Test {
protected:
    // The previous folder is stored by its member initialiser, which runs before this body, so the
    // destructor can restore it for later tests.
    TitlePictures() { std::filesystem::current_path(QUILLOWBY_DATA_ROOT); }
    ~TitlePictures() override { std::filesystem::current_path(previousFolder); }

    std::filesystem::path previousFolder = std::filesystem::current_path();
    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
};

TEST_F(TitlePictures, AFadingPictureComesInOverAHundredFramesAndGoesInTen) {
    FadingSprite picture;
    picture.SetUp("Resource/Model/Title/LOGO.png", {512.0f, 335.0f, 0.0f});
    picture.SetFadingIn(true);
    const int in = TitleUpdatesUntil(picture, [&] { return picture.IsFadedIn(); });
    // A hundred steps of 0.01 may add up to slightly less than 1 in floating point, in which case
    // one more is needed.
    EXPECT_GE(in, 100);
    EXPECT_LE(in, 101);
    EXPECT_EQ(picture.sprite.alpha, 1.0f);
    picture.SetFadingIn(false);
    EXPECT_EQ(TitleUpdatesUntil(picture, [&] { return picture.done; }), 10);
    EXPECT_EQ(picture.sprite.alpha, 0.0f);
}

TEST_F(TitlePictures, TheStampLandsAtItsOwnSizeAfterAboutTwentyFiveFramesAndStaysThere) {
    DecisionStamp stamp;
    stamp.SetUp();
    // An update before Start must leave the stamp large and invisible.
    stamp.Update();
    EXPECT_EQ(stamp.sprite.scale, glm::vec3(12.0f));
    EXPECT_EQ(stamp.sprite.alpha, 0.0f);
    stamp.Start();
    const int landed = TitleUpdatesUntil(stamp, [&] { return stamp.HasLanded(); });
    EXPECT_GE(landed, 24);
    EXPECT_LE(landed, 26);
    // One update beyond the landing, to show that the stamp does not go on shrinking.
    stamp.Update();
    EXPECT_EQ(stamp.sprite.scale, glm::vec3(1.0f));
    EXPECT_EQ(stamp.sprite.alpha, 1.0f);
    stamp.Reset();
    stamp.Update();
    EXPECT_EQ(stamp.sprite.scale, glm::vec3(12.0f));
    EXPECT_EQ(stamp.sprite.alpha, 0.0f);
    EXPECT_FALSE(stamp.HasLanded());
}

class TitleCages : public TitlePictures {
protected:
    void SetUp() override {
        // Must come before SetUp, which draws the sway limits; a fixed seed gives the same cages
        // in each run.
        Karst::Random::SeedRandomNumbers(7);
        cages.SetUp();
        cages.SetCagesSwaying(true);
    }

    CageSet cages;
};

TEST_F(TitleCages, EachSwayLimitLiesInItsCagesRange) {
    EXPECT_GE(cages.cages[0].swayLimit, 0.015f);
    // The largest draw gives 0.015 + 0.0024 = 0.0174, and the last 0.0001 is slack for rounding.
    // The other cages reach 0.005 + 0.009 = 0.014 in coarser steps.
    EXPECT_LE(cages.cages[0].swayLimit, 0.015f + 24 * 0.0001f + 0.0001f);
    for (int index = 1; index < CageSet::kCageCount; ++index) {
        EXPECT_GE(cages.cages[index].swayLimit, 0.005f);
        EXPECT_LE(cages.cages[index].swayLimit, 0.005f + 9 * 0.001f + 0.0001f);
    }
}

TEST_F(TitleCages, ACageSpeedsUpToItsLimitThenSwingsBackAndMovesByItsSpeed) {
    const CageSet::SwayingCage& cage = cages.cages[1];
    float travelled = 0.0f;
    float fastest = 0.0f;
    float slowest = 0.0f;
    for (int frame = 0; frame < 2000; ++frame) {
        cages.Update();
        // Adds the speed as it stands after the update, which is the distance the cage moved in
        // that frame. The sum must therefore match its offset from the base position.
        travelled += cage.velocity;
        fastest = std::max(fastest, cage.velocity);
        slowest = std::min(slowest, cage.velocity);
    }
    EXPECT_NEAR(fastest, cage.swayLimit, 0.0001f + kTolerance);
    EXPECT_NEAR(slowest, -cage.swayLimit, 0.0001f + kTolerance);
    // The tolerance is wider here because rounding builds up over 2000 additions.
    EXPECT_NEAR(cage.board.Position().x - cage.basePosition.x, travelled, 1e-3f);
}

TEST_F(TitleCages, ACageToldToRestStopsAtItsRestingPointAndStaysThere) {
    for (int frame = 0; frame < 37; ++frame) {
        cages.Update();
    }
    cages.SetCagesSwaying(false);
    const CageSet::SwayingCage& cage = cages.cages[2];
    // The helper returns -1 if the cage never stops, so a positive count proves that it came to
    // rest.
    EXPECT_GT(TitleUpdatesUntil(cages, [&] { return cage.velocity == 0.0f; }), 0);
    const float restingX = cage.board.Position().x;
    for (int frame = 0; frame < 300; ++frame) {
        cages.Update();
    }
    EXPECT_EQ(cage.velocity, 0.0f);
    EXPECT_EQ(cage.board.Position().x, restingX);
}

TEST_F(TitleCages, ThePatientRidesWithItsCageAndTremblesSeeThroughInTheCloseUp) {
    // Measured relative to the cage, so the sway cancels out and only the patient's own movement
    // is left.
    const auto patientOffset = [this] {
        return cages.patient.Position().x - cages.cages[CageSet::kPatientCage].board.Position().x;
    };
    const float seated = patientOffset();
    for (int frame = 0; frame < 50; ++frame) {
        cages.Update();
        EXPECT_NEAR(patientOffset(), seated, 1e-4f);
    }
    cages.SetCagesSwaying(false);
    cages.SetPatientTrembling(true);
    std::vector<float> jolts;
    float before = patientOffset();
    for (int frame = 0; frame < 8; ++frame) {
        cages.Update();
        jolts.push_back(patientOffset() - before);
        before = patientOffset();
    }
    // A cycle of four frames: jump right, hold, jump back, hold. The offset runs 0.09, 0.09, 0, 0,
    // so the trembling does not carry the patient away from its seat.
    const std::vector<float> expected{0.09f, 0.0f, -0.09f, 0.0f, 0.09f, 0.0f, -0.09f, 0.0f};
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        EXPECT_NEAR(jolts[frame], expected[frame], 1e-4f) << "frame " << frame;
    }
    // 0.8 of full opacity, truncated to 204 of 255.
    EXPECT_EQ(cages.patient.vertices[0].colour, 0xCCFFFFFFu);
}

} // namespace
