/*
 * Checks the dimming fades that cover a scene change, and the set that picks between them. A fade
 * is armed by Init with a length in frames, moves its board's alpha with each Update, and reports
 * when it is finished; most tests read that alpha directly. The set holds one table of fades for
 * each direction and points current at the chosen one, or at nothing. The fixture supplies a
 * headless device and an empty working folder, so the fades run without their picture.
 */
#include "app/dim_fade.hpp"
#include "app/fade_set.hpp"
#include "engine/graphics/texture_resource.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Runs in an empty folder: there is no fade board picture unless a test writes one.
class FadeTest : public ::testing::Test {
protected:
    FadeTest() { std::filesystem::current_path(folder.path); }
    // Goes back before the members are destroyed, so the temporary folder is no longer the working
    // folder when it goes away.
    ~FadeTest() override { std::filesystem::current_path(previousFolder); }

    // Initialised before the constructor's body changes the folder, so it holds the original one.
    std::filesystem::path previousFolder = std::filesystem::current_path();
    TempFolder folder;
    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
};

int UpdatesUntilFinished(FadeBase& fade, int frames) {
    fade.Init(frames);
    int updates = 0;
    // The cap of ten times the length makes a fade that never finishes fail its test instead of
    // hanging it.
    while (!fade.IsFinished() && updates < 10 * frames) {
        fade.Update();
        ++updates;
    }
    return updates;
}

struct FadeLength {
    int frames;
    int updates;
};

class FadeLengthTest : public FadeTest, public ::testing::WithParamInterface<FadeLength> {};

TEST_P(FadeLengthTest, FadeInFinishesAfterItsSinglePrecisionCountOfUpdates) {
    DimFadeIn fade;
    EXPECT_EQ(UpdatesUntilFinished(fade, GetParam().frames), GetParam().updates);
    // Exactly zero, not merely close: the last step must not leave the alpha slightly above or
    // below it.
    EXPECT_EQ(fade.board.alpha, 0.0f);
}

// The loading scene waits for a 30-frame fade and counts on it ending after exactly 30 updates;
// the longer fades need one more because their step rounds down.
INSTANTIATE_TEST_SUITE_P(SceneFades, FadeLengthTest,
                         ::testing::Values(FadeLength{30, 30}, FadeLength{60, 61}, FadeLength{120, 121}));

TEST_F(FadeTest, FadeOutDarkensFromTransparentToOpaqueAndStopsThere) {
    DimFadeOut fade;
    fade.Init(30);
    EXPECT_EQ(fade.board.alpha, 0.0f);
    EXPECT_FALSE(fade.IsFinished());
    // The helper calls Init again, which changes nothing on an armed fade, so the count continues
    // from the Init above. The limit of 31 allows for one extra update from rounding.
    EXPECT_LE(UpdatesUntilFinished(fade, 30), 31);
    // One update past the end, to show that the alpha stays at 1 and does not overshoot.
    fade.Update();
    EXPECT_EQ(fade.board.alpha, 1.0f);
}

TEST_F(FadeTest, FadeInStartsOpaqueAtTwiceItsSizeOnTheScreenCorner) {
    DimFadeIn fade;
    fade.Init(60);
    EXPECT_EQ(fade.board.alpha, 1.0f);
    EXPECT_EQ(fade.board.Position(), glm::vec3(0.0f));
    // The diagonal of the world matrix holds the scale in x and y.
    EXPECT_FLOAT_EQ(fade.board.world[0][0], 2.0f);
    EXPECT_FLOAT_EQ(fade.board.world[1][1], 2.0f);
}

TEST_F(FadeTest, SecondInitOnAnArmedFadeChangesNeitherValueNorLength) {
    DimFadeIn fade;
    fade.Init(30);
    fade.Update();
    fade.Update();
    const float value = fade.board.alpha;
    // Asks for another length in mid-fade: a caller may repeat Init each frame without restarting
    // the fade.
    fade.Init(120);
    EXPECT_EQ(fade.frames, 30);
    EXPECT_EQ(fade.board.alpha, value);
}

TEST_F(FadeTest, FadeWithoutItsPictureStillCountsItsFrames) {
    DimFadeIn fade;
    EXPECT_EQ(UpdatesUntilFinished(fade, 30), 30);
    // The resource object exists even though the picture does not; it merely holds no texture.
    ASSERT_NE(fade.board.textureResource, nullptr);
    EXPECT_EQ(fade.board.textureResource->texture, Karst::Platform::kNoTexture);
}

TEST_F(FadeTest, FadeSetStartsOnItsFadeInAndSwitchesByDirection) {
    FadeSet fades;
    EXPECT_NE(dynamic_cast<DimFadeIn*>(fades.current), nullptr);
    // A true direction selects the fade-out and false the fade-in; 0 is the key both are found
    // under.
    fades.Select(true, 0);
    EXPECT_NE(dynamic_cast<DimFadeOut*>(fades.current), nullptr);
    EXPECT_TRUE(fades.direction);
    fades.Select(false, 0);
    EXPECT_NE(dynamic_cast<DimFadeIn*>(fades.current), nullptr);
}

TEST_F(FadeTest, FadeSetSelectingAnUnknownKeyLeavesNoCurrentFade) {
    FadeSet fades;
    fades.Select(true, 3);
    EXPECT_EQ(fades.current, nullptr);
    // The key is stored even though no fade was found for it.
    EXPECT_EQ(fades.key, 3);
}

TEST_F(FadeTest, ReleasedFadeSetIsEmptyAndSafeToDestroy) {
    auto fades = std::make_unique<FadeSet>();
    fades->current->Init(30);
    fades->Release();
    EXPECT_TRUE(fades->fadeInTable.empty());
    EXPECT_TRUE(fades->fadeOutTable.empty());
    EXPECT_EQ(fades->current, nullptr);
    // With the tables empty, even the key that worked before finds nothing.
    fades->Select(false, 0);
    EXPECT_EQ(fades->current, nullptr);
    // Runs the destructor after Release, so the fades must not be deleted a second time.
    fades.reset();
}

} // namespace
