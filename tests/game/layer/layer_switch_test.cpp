/*
 * Runs layer switching on the small LayerStage: terrain pieces change between front, active and
 * back as the player's level changes, and LayerEffectManager counts a switch down while it darkens
 * and blurs the picture. A test places its squares and stands the player before CreateLayers, then
 * steps the pieces with UpdateEach or the effects with Update. The counter moveFrames is positive
 * for a backward switch and negative for a forward one, and returns to 0 at the end. The last
 * tests cover the nurse call, a separate countdown in the same manager.
 */
#include "engine/graphics/depth_of_field.hpp"
#include "engine/platform/key_codes.hpp"
#include "game/layer/layer_states.hpp"
#include "layer_stage_fixture.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace {

// Entries as FilterEntryOf returns them, so 4 stands for the category bit 1 << 4 = 16.
constexpr int kActiveEntry = 4;
constexpr int kFrontEntry = 3;

TEST_F(LayerStage, AtTheStartAPieceOfTheOwnLevelStaysActiveAndOneTwoLevelsBackGoesBack) {
    PlaceSquare(0, 0.0f, 0.0f);
    PlaceSquare(2, 10.0f, 0.0f);
    // x = -20 keeps the player well clear of the squares, which reach one unit to each side of
    // their centres.
    StandPlayer(0, -20.0f, 0.0f);
    storage->CreateLayers();
    storage->layers->UpdateEach();

    EXPECT_EQ(Layer(0).parameter.stateIndex, CLayerStateStorage::kActive);
    EXPECT_EQ(FilterEntryOf(Layer(0)), kActiveEntry);
    EXPECT_EQ(Layer(1).parameter.stateIndex, CLayerStateStorage::kBack);
    EXPECT_EQ(FilterEntryOf(Layer(1)), 6);
    EXPECT_FLOAT_EQ(Layer(1).parameter.position.z, 2.0f);
}

// The piece on level 2 is chosen as two levels back, entry 6. After the switch it is only one
// level back but has not left the back state, so its entry stays 6.
TEST_F(LayerStage, APieceBehindKeepsTheFilterItChoseOnEntryAfterTheNextSwitch) {
    PlaceSquare(0, 0.0f, 0.0f);
    PlaceSquare(1, 5.0f, 0.0f);
    PlaceSquare(2, 10.0f, 0.0f);
    StandPlayer(0, -20.0f, 0.0f);
    storage->CreateLayers();
    storage->layers->UpdateEach();

    StandPlayer(1, -20.0f, 0.0f);
    player->parameter.moveDirection = 1;
    storage->layers->UpdateEach();

    EXPECT_EQ(Layer(0).parameter.stateIndex, CLayerStateStorage::kFront);
    EXPECT_EQ(FilterEntryOf(Layer(0)), kFrontEntry);
    EXPECT_EQ(Layer(1).parameter.stateIndex, CLayerStateStorage::kActive);
    EXPECT_EQ(Layer(2).parameter.stateIndex, CLayerStateStorage::kBack);
    EXPECT_EQ(FilterEntryOf(Layer(2)), 6);
}

TEST_F(LayerStage, PiecesAtAndInFrontOfThePlayerFollowItsDepthInTheDirectionOfTheSwitch) {
    PlaceSquare(0, 0.0f, 0.0f);
    PlaceSquare(1, 5.0f, 0.0f);
    StandPlayer(0, -20.0f, 0.0f);
    storage->CreateLayers();
    storage->layers->UpdateEach();

    StandPlayer(1, -20.0f, 0.0f);
    // The drawn body and this parameter are separate: StandPlayer moves the body, while the depths
    // expected below are worked out from this z.
    player->parameter.position.z = 1.0f;
    player->parameter.moveDirection = 1;
    storage->layers->UpdateEach();
    // A piece lies 0.1 nearer for each level it is in front of the player: 1.0 - 1 * 0.1 = 0.9.
    EXPECT_FLOAT_EQ(Layer(0).parameter.position.z, 0.9f);
    EXPECT_FLOAT_EQ(Layer(1).parameter.position.z, 1.0f);

    // A forward switch only ever pulls them nearer; a backward one only further.
    player->parameter.moveDirection = 1;
    // Following the player to 0.5 would bring the piece to 0.4. Direction 1 is the backward one,
    // which may not pull it nearer, so 0.9 stays.
    player->parameter.position.z = 0.5f;
    storage->layers->UpdateEach();
    EXPECT_FLOAT_EQ(Layer(0).parameter.position.z, 0.9f);
}

// From level 1 to the lowest level is 1 + 2147483648 = 2147483649 levels, more than a 32-bit
// integer holds, so the difference has to be taken in a wider type.
TEST_F(LayerStage, PiecesPlacedOnTheExtremeLevelsLieInFrontAndFarBehindAndFollowWithoutOverflow) {
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
    PlaceSquare(kLowest, 0.0f, 0.0f);
    PlaceSquare(kHighest, 10.0f, 0.0f);
    StandPlayer(1, -20.0f, 0.0f);
    player->parameter.position.z = 1.0f;
    player->parameter.moveDirection = 1;
    storage->CreateLayers();
    storage->layers->UpdateEach();

    EXPECT_EQ(Layer(0).parameter.stateIndex, CLayerStateStorage::kFront);
    EXPECT_EQ(FilterEntryOf(Layer(0)), kFrontEntry);
    EXPECT_FLOAT_EQ(Layer(0).parameter.position.z, 1.0f - 2147483649.0f * 0.1f);
    EXPECT_EQ(Layer(1).parameter.stateIndex, CLayerStateStorage::kBack);
    // Two levels back gave entry 6; the farthest possible level gives 9, so the entry does not
    // grow with the distance without limit.
    EXPECT_EQ(FilterEntryOf(Layer(1)), 9);
}

TEST_F(LayerStage, BackwardSwitchIsRefusedWhenTheNextLevelHasTerrainBesideTheFeet) {
    PlaceSquare(1, 0.0f, 0.0f);
    gameState.stageNumber = kFirstStageNumber;
    // 0.4 to the right of the square's left edge: only the left probes are inside.
    StandPlayer(0, -0.6f, 0.0f);
    storage->CreateLayers();

    // A refusal starts no countdown and leaves the level alone; the only trace checked is the
    // layerMoveBlocked flag.
    EXPECT_FALSE(layerEffects->RequestLayerMove(true));
    EXPECT_EQ(layerEffects->moveFrames, 0);
    EXPECT_TRUE(gameState.layerMoveBlocked);
    EXPECT_EQ(player->parameter.depthLevel, 0);
}

TEST_F(LayerStage, BackwardSwitchBesideTheNextLevelsTerrainStarts) {
    PlaceSquare(1, 0.0f, 0.0f);
    // Half a unit to the left of the square's edge at -1, where the previous test stood 0.4 inside
    // it.
    StandPlayer(0, -1.5f, 0.0f);
    storage->CreateLayers();

    EXPECT_TRUE(layerEffects->RequestLayerMove(true));
    EXPECT_EQ(layerEffects->moveFrames, LayerEffectManager::kSwitchFrames);
    // The player's body is hidden from the moment the switch is accepted, not from its midpoint.
    EXPECT_FALSE(player->body.visible);
    EXPECT_FALSE(gameState.layerMoveBlocked);
}

TEST_F(LayerStage, ForwardSwitchIsNeverTestedForTerrain) {
    // This square covers the very spot the player would move to, yet the forward request is
    // accepted.
    PlaceSquare(0, 0.0f, 0.0f);
    PlaceSquare(2, 0.0f, 0.0f);
    StandPlayer(1, 0.0f, 0.0f);
    storage->CreateLayers();

    EXPECT_TRUE(layerEffects->RequestLayerMove(false));
    EXPECT_EQ(layerEffects->moveFrames, -LayerEffectManager::kSwitchFrames);
}

TEST_F(LayerStage, RequestDuringARunningSwitchIsRefusedAndChangesNothing) {
    StandPlayer(0, 0.0f, 0.0f);
    storage->CreateLayers();
    ASSERT_TRUE(layerEffects->RequestLayerMove(true));
    // One update makes the count differ from its starting value, so a request that restarted the
    // switch would show.
    layerEffects->Update();
    const std::int32_t running = layerEffects->moveFrames;

    EXPECT_FALSE(layerEffects->RequestLayerMove(false));
    EXPECT_FALSE(layerEffects->RequestLayerMove(true));
    EXPECT_EQ(layerEffects->moveFrames, running);
}

// One switch: where it starts, the stage's deepest level, and the level and direction expected
// once the midpoint is passed.
struct ClampCase {
    bool backward;
    std::int32_t startLevel;
    std::int32_t maxLevel;
    std::int32_t endLevel;
    // 1 after a backward switch and 2 after a forward one, also when the level could not change.
    std::int32_t moveDirection;
};

class LayerSwitchClamp : public LayerStage, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(LayerSwitchClamp, LevelChangesAtTheMidpointWithinZeroAndTheStagesDeepest) {
    const ClampCase& test = GetParam();
    storage->layerData.maxDepthLevel = test.maxLevel;
    StandPlayer(test.startLevel, 0.0f, 0.0f);
    storage->CreateLayers();
    ASSERT_TRUE(layerEffects->RequestLayerMove(test.backward));

    for (int frame = 0; frame < 12; ++frame) {
        // The level is checked before each update, so it must still be the old one after eleven of
        // them; the thirteenth, below, changes it.
        EXPECT_EQ(player->parameter.depthLevel, test.startLevel) << "frame " << frame;
        layerEffects->Update();
    }
    layerEffects->Update();
    EXPECT_EQ(player->parameter.depthLevel, test.endLevel);
    EXPECT_EQ(player->parameter.moveDirection, test.moveDirection);
    EXPECT_FLOAT_EQ(player->body.drawZ, static_cast<float>(test.endLevel));
    // Thirteen updates have run, so this loop completes kSwitchFrames in all and the count must
    // end at exactly 0.
    for (int frame = 13; frame < LayerEffectManager::kSwitchFrames; ++frame) {
        layerEffects->Update();
    }
    EXPECT_EQ(layerEffects->moveFrames, 0);
}

// The first two cases move one level each way. The third is held at level 0 and the fourth at the
// deepest level, 3, though both switches still run to the end.
INSTANTIATE_TEST_SUITE_P(Switches, LayerSwitchClamp,
                         ::testing::Values(ClampCase{true, 0, 20, 1, 1}, ClampCase{false, 3, 20, 2, 2},
                                           ClampCase{false, 0, 20, 0, 2}, ClampCase{true, 3, 3, 3, 1}));

// The blur rises from 0 at count 24 to 30 at 12 and falls again. The black ratio is 1 until the
// count reaches 12, drops at once to 0, and climbs back by a twelfth per update: 1/12 at 11, 11/12
// at 1.
TEST_F(LayerStage, BackwardSwitchDarkensAndBlursFrameByFrame) {
    StandPlayer(0, 0.0f, 0.0f);
    storage->CreateLayers();
    ASSERT_TRUE(layerEffects->RequestLayerMove(true));

    for (int moveFrames = LayerEffectManager::kSwitchFrames; moveFrames >= 1; --moveFrames) {
        layerEffects->Update();
        const float blur =
            30.0f * std::sin(std::numbers::pi_v<float> * static_cast<float>(moveFrames) / 24.0f);
        const float darkening = moveFrames <= 12 ? static_cast<float>(moveFrames) / 12.0f : 0.0f;
        // DepthParameter returns -1 when the shader gives no value, and no value expected here is
        // negative, so a missing parameter fails the test.
        EXPECT_NEAR(DepthParameter("g_fBlurPixelRange"), std::abs(blur), 1e-4f) << "m = " << moveFrames;
        EXPECT_NEAR(DepthParameter("g_fBlackRatio"), 1.0f - darkening, 1e-6f) << "m = " << moveFrames;
        EXPECT_NEAR(Karst::DirectX::Shader::DepthOfField::Instance()->blurOffset, blur, 1e-4f);
    }
    // The count has already reached 0; this further update must leave the shader at its neutral
    // values and the player visible.
    layerEffects->Update();
    EXPECT_EQ(DepthParameter("g_fBlackRatio"), 1.0f);
    EXPECT_EQ(DepthParameter("g_fBlurPixelRange"), 0.0f);
    EXPECT_TRUE(player->body.visible);
}

// The darkening is a twelfth of the signed count, so at -11 it is -11/12 and the ratio becomes 1 +
// 11/12, about 1.92. The blur takes the count's sign as well: -30 at -12.
TEST(LayerSwitchValues, ForwardSwitchStaysLitUntilItsMidpointThenJumpsAboveOne) {
    EXPECT_EQ(LayerEffectManager::DarkeningAt(-24), 0.0f);
    EXPECT_EQ(LayerEffectManager::DarkeningAt(-12), 0.0f);
    EXPECT_NEAR(1.0f - LayerEffectManager::DarkeningAt(-11), 1.0f + 11.0f / 12.0f, 1e-6f);
    EXPECT_NEAR(LayerEffectManager::BlurAt(-12), -30.0f, 1e-4f);
    EXPECT_NEAR(LayerEffectManager::BlurAt(24), 0.0f, 1e-4f);
}

TEST_F(LayerStage, NurseCallShakesTheCameraOnItsThreeFootstepsOnly) {
    layerEffects->StartNurseCall();
    EXPECT_EQ(layerEffects->nurseCallFrames, LayerEffectManager::kNurseCallFrames);

    std::vector<int> shakeStarts;
    for (int step = 0; step < LayerEffectManager::kNurseCallFrames; ++step) {
        const int before = cameraManager->shakeFrames;
        layerEffects->Update();
        // A rise in shakeFrames can only come from a newly started shake, so the steps noted are
        // the starts, counted from 0.
        if (cameraManager->shakeFrames > before) {
            shakeStarts.push_back(step);
        }
    }
    EXPECT_EQ(shakeStarts, (std::vector<int>{8, 34, 58}));
    EXPECT_EQ(layerEffects->nurseCallFrames, 0);
}

TEST_F(LayerStage, HoldingNStartsANurseCallEveryNinetyEightFrames) {
    keys.held[static_cast<std::size_t>(Karst::Input::Key::N)] = true;
    int starts = 0;
    // Calls that follow one another without a gap start at frame 0, after one full length and
    // after two; the extra frame makes room for the third.
    for (int frame = 0; frame < 2 * LayerEffectManager::kNurseCallFrames + 1; ++frame) {
        // The joypad is updated first so that the manager finds the held key in the same frame.
        joypad->Update();
        const bool idle = layerEffects->nurseCallFrames <= 0;
        layerEffects->Update();
        if (idle && layerEffects->nurseCallFrames > 0) {
            ++starts;
        }
    }
    EXPECT_EQ(starts, 3);
}

TEST_F(LayerStage, StartingANurseCallWhileOneRunsDoesNothing) {
    layerEffects->StartNurseCall();
    layerEffects->Update();
    layerEffects->StartNurseCall();
    // A restart would have put the count back to its full length; one less shows that the first
    // call simply ran on.
    EXPECT_EQ(layerEffects->nurseCallFrames, LayerEffectManager::kNurseCallFrames - 1);
}

} // namespace
