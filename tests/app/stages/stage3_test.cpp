/*
 * Plays the boss stage frame by frame inside the real play scene and checks how it reacts to the
 * flags in gameState. The fixture starts the scene; a test then sets flags such as bossBroken or
 * finalLayerMoveDone directly, runs frames and inspects the stage's set, the camera, the player or
 * the scene that follows. The flags stand in for the fight, so no test has to win it. The player
 * starts frozen, which also holds the patient's life, so tests that need the life to drain release
 * the player first.
 */
#include "app/stages/stage3.hpp"
#include "game/effect/effect_base.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/effect/effect_type.hpp"
#include "game/element/element_storage.hpp"
#include "game/game_state.hpp"
#include "game/layer/game_camera.hpp"
#include "game/player/player.hpp"
#include "tests/app/stages/play_scene_running.hpp"
#include "tests/support/float_expectations.hpp"

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Where the curtains hang before they open. The left one then moves towards smaller x and the
// right one towards larger x, each by kCurtainStep a frame.
constexpr glm::vec3 kLeftCurtainClosed{200.0f, 512.0f, 0.0f};
constexpr glm::vec3 kRightCurtainClosed{850.0f, 512.0f, 0.0f};
constexpr glm::vec3 kCurtainStep{9.0f, 0.0f, 0.0f};
/// Above the stage's middle, in front of the arena.
constexpr glm::vec3 kCurtainCallPosition{17.0f, 100.0f, 15.0f};

/// The curtain-call effects playing, oldest first.
std::vector<const EffectBase*> CurtainCallsPlaying() {
    // The pointers are borrowed from the effect manager, so they are good only for the frame in
    // which they were collected.
    std::vector<const EffectBase*> playing;
    const EffectManager* effects = EffectManager::Instance();
    // The manager goes away with the play scene. The end-sequence test still calls this in the
    // frame where the clear scene has taken over, so null has to count as nothing playing.
    if (effects == nullptr) {
        return playing;
    }
    for (const auto& effect : effects->Effects()) {
        if (effect->Request().type == kEffectCurtainCall) {
            playing.push_back(effect.get());
        }
    }
    return playing;
}

TEST_F(BossStage, ThePlayerHangsFrozenAndThePatientsLifeHoldsUntilThePlayerIsReleased) {
    CPlayer& player = *Storage().player.Get();
    const glm::vec3 placed = player.parameter.position;
    EXPECT_TRUE(gameState.playerFrozen);
    RunFrames(30);
    EXPECT_EQ(gameState.patientLife, kFullPatientLife);
    // Nothing holds the player up at the start point: only the freeze keeps it there.
    ExpectNear(player.parameter.position, placed);

    gameState.playerFrozen = false;
    RunFrames(10);
    // Ten frames at one unit each. The 30 frozen frames before them must have cost nothing.
    EXPECT_EQ(gameState.patientLife, kFullPatientLife - 10.0f);
    EXPECT_LT(player.parameter.position.y, placed.y);
}

TEST_F(BossStage, ThePatientsLifeRunningOutIsGameOver) {
    gameState.playerFrozen = false;
    // At one unit a frame, the first frame leaves 1 and the second reaches 0. The scene changes
    // within that second frame, so the game-over scene is already current when it is checked. With
    // the player still frozen the life would not fall.
    gameState.patientLife = 2.0f;
    Frame();
    EXPECT_FALSE(gameState.gameOver);
    Frame();
    EXPECT_EQ(gameState.patientLife, 0.0f);
    EXPECT_STREQ(scenes.Current()->Name(), "GameoverScene");
}

TEST_F(BossStage, TheFlagsDecideWhetherAndWhereTheCameraFramesWithItsXAlwaysLocked) {
    constexpr glm::vec3 kBrokenBossFraming{0.0f, 180.0f, -120.0f};
    constexpr glm::vec3 kFinalFraming{0.0f, 120.0f, -300.0f};
    struct FramingCase {
        bool backdropRaised;
        bool bossBroken;
        bool finalLayerMoveDone;
        bool framing;
        /// Where the camera frames; empty where the point is left as the case before set it.
        std::optional<glm::vec3> point;
    };
    // The order of the cases matters, because they share one running stage and an empty point is
    // compared with what the case before left. Framing is on when the backdrop is raised or the
    // final layer move is done. The final point wins over the broken boss's point, which needs
    // both the broken boss and the raised backdrop.
    const FramingCase cases[] = {
        {false, false, false, false, std::nullopt},
        {true, true, false, true, kBrokenBossFraming},
        // The broken boss is framed only once the backdrop is out of the way.
        {false, true, false, false, std::nullopt},
        {false, false, true, true, kFinalFraming},
        // A raised backdrop with the boss mended again keeps framing the last point.
        {true, false, false, true, std::nullopt},
        {false, true, true, true, kFinalFraming},
        {true, true, true, true, kFinalFraming},
    };
    GameCameraParameter& parameter = Storage().camera->GetParameter();
    for (const FramingCase& framing : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "backdropRaised " << framing.backdropRaised << ", bossBroken " << framing.bossBroken
                     << ", finalLayerMoveDone " << framing.finalLayerMoveDone);
        // Read before the frame runs, so that a case without a point can prove the frame left it
        // alone.
        const glm::vec3 before = parameter.framingPoint;
        // All three flags are written for each case, since the running stage sets backdropRaised
        // itself once a broken boss's backdrop is up.
        gameState.backdropRaised = framing.backdropRaised;
        gameState.bossBroken = framing.bossBroken;
        gameState.finalLayerMoveDone = framing.finalLayerMoveDone;
        Frame();
        EXPECT_EQ(parameter.framingActive != 0, framing.framing);
        ExpectNear(parameter.framingPoint, framing.point.value_or(before));
        EXPECT_NE(parameter.lockX, 0);
    }
}

TEST_F(BossStage, TheCurtainsHangClosedUntilTheyOpenThenPartNinePixelsAFrame) {
    BossStageSet& set = Running<Stage3>()->set;
    RunFrames(3);
    ExpectNear(set.leftCurtain.Position(), kLeftCurtainClosed);
    ExpectNear(set.rightCurtain.Position(), kRightCurtainClosed);

    gameState.curtainsOpening = true;
    RunFrames(4);
    // Four steps of 9 make 36, so the left curtain stands at x 164 and the right one at 886.
    ExpectNear(set.leftCurtain.Position(), kLeftCurtainClosed - 4.0f * kCurtainStep);
    ExpectNear(set.rightCurtain.Position(), kRightCurtainClosed + 4.0f * kCurtainStep);
}

TEST_F(BossStage, TheBrokenBossRaisesTheBackdropUntilItIsOutOfSight) {
    constexpr float kHungY = 75.0f;
    constexpr float kRise = 0.4f;
    constexpr float kOutOfSightY = 160.0f;
    Karst::DirectX::Primitive::BoardPolygon& backdrop = Running<Stage3>()->set.backdrop;
    RunFrames(3);
    EXPECT_FLOAT_EQ(backdrop.Position().y, kHungY);
    EXPECT_FALSE(gameState.backdropRising);

    gameState.bossBroken = true;
    Frame();
    EXPECT_TRUE(gameState.backdropRising);
    // The rise begins in the same frame in which the stage sees the broken boss, so one step is
    // already done: 75 becomes 75.4.
    EXPECT_FLOAT_EQ(backdrop.Position().y, kHungY + kRise);
    EXPECT_TRUE(backdrop.visible);
    EXPECT_FALSE(gameState.backdropRaised);

    // RunUntil gives -1 when the flag never comes, which this stops on before the position is
    // checked.
    ASSERT_GT(RunUntil([] { return gameState.backdropRaised; }), 0);
    EXPECT_GE(backdrop.Position().y, kOutOfSightY);
    // The rise must end with the first step that reaches 160, so the backdrop may overshoot by
    // less than one step. From 75 that takes about 213 steps of 0.4, ending near 160.2.
    EXPECT_LT(backdrop.Position().y, kOutOfSightY + kRise);
    EXPECT_FALSE(backdrop.visible);
}

TEST_F(BossStage, TheBrokenBossOpensTheDeeperLevels) {
    constexpr std::int32_t kArenaDepthLevel = 3;
    constexpr std::int32_t kOpenedDepthLevel = 20;
    // One frame with the boss intact shows the arena's limit first, so the later value must come
    // from the flag.
    Frame();
    EXPECT_EQ(Storage().layerData.maxDepthLevel, kArenaDepthLevel);
    gameState.bossBroken = true;
    Frame();
    EXPECT_EQ(Storage().layerData.maxDepthLevel, kOpenedDepthLevel);
}

TEST_F(BossStage, TheFinalLayerMoveHidesThePlayersModelAndTheHud) {
    Stage3& stage = *Running<Stage3>();
    gameState.playerFrozen = false;
    Frame();
    // Both must be visible beforehand, or finding them hidden later would prove nothing.
    EXPECT_TRUE(Storage().player->body.visible);
    EXPECT_TRUE(stage.lifeBar.bar.visible);

    gameState.finalLayerMoveDone = true;
    RunFrames(2);
    EXPECT_FALSE(Storage().player->body.visible);
    // The life bar and the patient's face are sprites themselves and also hold further sprites.
    // Each has its own visible flag, so the parts are listed one by one; a new HUD sprite has to
    // be added here to be covered.
    const Karst::DirectX::Sprite::Instance* const hud[] = {&stage.lifeBar,
                                                           &stage.lifeBar.bar,
                                                           &stage.patientFace,
                                                           &stage.patientFace.normalFace,
                                                           &stage.patientFace.badFace,
                                                           &stage.patientFace.faceFrame,
                                                           &stage.patientFace.goodLabel,
                                                           &stage.patientFace.normalLabel,
                                                           &stage.patientFace.badLabel};
    for (const Karst::DirectX::Sprite::Instance* sprite : hud) {
        EXPECT_FALSE(sprite->visible);
    }
}

TEST_F(BossStage, TheEndPlaysTheCurtainCallOnceThenClearsTheStageAfterTheFade) {
    gameState.playerFrozen = false;
    gameState.finalLayerMoveDone = true;
    int frame = 0;
    int curtainCalls = 0;
    int curtainCallFrame = 0;
    glm::vec3 curtainCallAt{0.0f};
    int stageObjectsHiddenFrame = 0;
    std::size_t playing = 0;
    // The condition doubles as a probe: besides looking for the clear scene, it records what
    // happened in each frame. Frames are counted from 1, so a recorded frame of 0 means not seen
    // yet.
    const int clearedFrame = RunUntil([&] {
        ++frame;
        const std::vector<const EffectBase*> nowPlaying = CurtainCallsPlaying();
        // Only a rise in the number of effects counts as a new call, so one that plays over many
        // frames is counted once. The list is oldest first, which makes the last entry the new
        // one.
        if (nowPlaying.size() > playing) {
            ++curtainCalls;
            curtainCallFrame = frame;
            curtainCallAt = nowPlaying.back()->Request().position;
        }
        playing = nowPlaying.size();
        if (!drawStageObjects && stageObjectsHiddenFrame == 0) {
            stageObjectsHiddenFrame = frame;
        }
        // Wrapped in a string so that the text is compared and not the address.
        return std::string(scenes.Current()->Name()) == "ClearScene";
    });

    EXPECT_EQ(curtainCalls, 1);
    // 180 stage updates after the move.
    EXPECT_GE(curtainCallFrame, 180);
    EXPECT_LE(curtainCallFrame, 182);
    ExpectNear(curtainCallAt, kCurtainCallPosition);
    // The stage objects stop drawing in the very frame the curtain call appears.
    EXPECT_EQ(stageObjectsHiddenFrame, curtainCallFrame);
    // From 300 on, a fade of 61 updates.
    EXPECT_GT(clearedFrame, 360);
    // 300 and 61 make 361, and one frame more is accepted.
    EXPECT_LE(clearedFrame, 362);
    // Leaving the play scene for the clear movie lets the stage objects draw again.
    EXPECT_TRUE(drawStageObjects);
}

} // namespace
