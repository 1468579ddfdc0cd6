/*
 * Moves the player to chosen points, runs single camera updates and compares the eye, look-at
 * point and state with values worked out by hand. The camera chases the player by a fraction of
 * the remaining distance per update, and switches to a fixed framing point while the player is in
 * a zone or riding. The stage number and the parameter file must be in place before MakeCamera, as
 * the tests expect them to shape the new camera.
 */
#include "game/layer/game_camera.hpp"
#include "game/layer/game_camera_states.hpp"
#include "layer_stage_fixture.hpp"

#include <cmath>
#include <numbers>

namespace {

class GameCameraTest : public LayerStage {
protected:
    // The base SetUp resets gameState, so the stage number has to be set after it.
    void SetUp() override {
        LayerStage::SetUp();
        gameState.stageNumber = kFirstStageNumber;
    }

    CGameCamera& MakeCamera() {
        storage->CreateCamera();
        return *storage->camera.Get();
    }

    // Sets the player's parameter directly and leaves the body where it is, unlike StandPlayer in
    // the fixture.
    void PutPlayerAt(const glm::vec3& position) { player->parameter.position = position; }

    // The lowest the eye may be with the player at depth 0 and the eye 65 in front of it.
    static float EyeFloor(float eyeZ) {
        // The slope is tan(22.5 degrees), about 0.4142. With the eye at z = -65 this gives 0.4142
        // * 65 - 12 = 14.92.
        return std::tan(std::numbers::pi_v<float> / 8.0f) * (0.0f - eyeZ) - 12.0f;
    }
};

// The look-at x starts at 0 and covers a tenth of the remaining gap: 0 + 100 / 10 = 10, then 10 +
// 90 / 10 = 19.
TEST_F(GameCameraTest, ChaseEasesATenthOfTheWayAndKeepsTheEyeSixtyFiveInFront) {
    CGameCamera& camera = MakeCamera();
    PutPlayerAt({100.0f, 50.0f, 0.0f});
    camera.Update();
    EXPECT_NEAR(camera.parameter.lookAt.x, 10.0f, 1e-4f);
    EXPECT_NEAR(camera.parameter.eye.z, camera.parameter.lookAt.z - 65.0f, 1e-4f);
    camera.Update();
    EXPECT_NEAR(camera.parameter.lookAt.x, 19.0f, 1e-4f);
    EXPECT_EQ(camera.parameter.stateIndex, CGameCamera::kChase);
}

TEST_F(GameCameraTest, TheFirstFramingZoneTakesOverInTheSameUpdateAndLetsGoWhenLeft) {
    CGameCamera& camera = MakeCamera();
    const glm::vec3 inside{300.0f, 20.0f, 0.0f};
    PutPlayerAt(inside);
    camera.Update();
    EXPECT_EQ(camera.parameter.stateIndex, CGameCamera::kControlChase);
    EXPECT_TRUE(camera.parameter.framingActive);
    EXPECT_EQ(camera.parameter.framingPoint, inside + glm::vec3(0.0f, -5.0f, -25.0f));

    // While framing, the divisor is 50 instead of the chase's 10, so the step is measured from the
    // position before the update.
    const glm::vec3 before = camera.parameter.lookAt;
    camera.Update();
    const glm::vec3 goal = inside + glm::vec3(0.0f, -5.0f, -25.0f);
    EXPECT_NEAR(camera.parameter.lookAt.x, before.x + (goal.x - before.x) / 50.0f, 1e-3f);
    EXPECT_NEAR(camera.parameter.lookAt.z, before.z + (goal.z - before.z) / 50.0f, 1e-3f);

    PutPlayerAt({200.0f, 20.0f, 0.0f});
    camera.Update();
    EXPECT_FALSE(camera.parameter.framingActive);
    // Compares the state object itself, since the index alone would not show that the machine has
    // really switched.
    EXPECT_EQ(camera.stateMachine->currentState,
              EnsureStateStorage<CGameCameraStateStorage>().GetState(CGameCamera::kChase));
}

TEST_F(GameCameraTest, ZonesAreOpenRectangles) {
    CGameCamera& camera = MakeCamera();
    // x = 276 lies exactly on the zone's edge, and an edge does not count as inside.
    PutPlayerAt({276.0f, 20.0f, 0.0f});
    camera.Update();
    EXPECT_FALSE(camera.parameter.framingActive);
    PutPlayerAt({600.0f, 150.0f, 0.0f});
    camera.Update();
    EXPECT_TRUE(camera.parameter.framingActive);
    // This zone's offset is (0, 20, -25), so the point lies above the player, where the first
    // zone's lies 5 below.
    EXPECT_EQ(camera.parameter.framingPoint, glm::vec3(600.0f, 170.0f, -25.0f));
}

TEST_F(GameCameraTest, RidingFramesAPointFarAheadAndAbove) {
    CGameCamera& camera = MakeCamera();
    player->parameter.rideRequest = 1;
    PutPlayerAt({10.0f, 5.0f, 2.0f});
    camera.Update();
    // The offset while riding is (100, 20, -25): 10 + 100, 5 + 20 and 2 - 25.
    EXPECT_EQ(camera.parameter.framingPoint, glm::vec3(110.0f, 25.0f, -23.0f));
    EXPECT_TRUE(camera.parameter.framingActive);
}

TEST_F(GameCameraTest, TheEyeNeverDropsBelowTheFloorOfItsSlope) {
    CGameCamera& camera = MakeCamera();
    PutPlayerAt({0.0f, -200.0f, 0.0f});
    for (int frame = 0; frame < 60; ++frame) {
        camera.Update();
        // The floor depends on the eye's z, so it is worked out anew for each frame; 1e-4 allows
        // for rounding.
        ASSERT_GE(camera.parameter.eye.y + 1e-4f, EyeFloor(camera.parameter.eye.z)) << "frame " << frame;
    }
    EXPECT_NEAR(camera.parameter.eye.y, EyeFloor(-65.0f), 0.1f);
    EXPECT_NEAR(camera.parameter.eye.y, 14.92f, 0.01f);
    // The look-at point is lifted together with the eye, so the view stays level although the
    // player is far below.
    EXPECT_EQ(camera.parameter.lookAt.y, camera.parameter.eye.y);
}

TEST_F(GameCameraTest, TheCameraManagerSeesTheGameCamerasView) {
    CGameCamera& camera = MakeCamera();
    PutPlayerAt({40.0f, 30.0f, 0.0f});
    camera.Update();
    EXPECT_EQ(Karst::DirectX::Camera::Manager::Instance()->eye, camera.parameter.eye);
    EXPECT_EQ(Karst::DirectX::Camera::Manager::Instance()->lookAt, camera.parameter.lookAt);
}

TEST_F(GameCameraTest, TheStagesCameraTableSetsTheDistanceAndAMissingOneKeepsSixtyFive) {
    EXPECT_FLOAT_EQ(MakeCamera().parameter.distance, 65.0f);
    // The first camera is shut down before the second is created in the same storage slot. The
    // file's relative path resolves because the fixture made the temporary folder the current one.
    storage->camera->Uninit();
    folder.Write("Resource/CSV/ParamData/CameraParam.csv", "Distance\nfloat\n80\n");
    EXPECT_FLOAT_EQ(MakeCamera().parameter.distance, 80.0f);
}

TEST_F(GameCameraTest, TheBossStageCameraStartsAboveX18InItsOwnState) {
    gameState.stageNumber = kBossStageNumber;
    CGameCamera& camera = MakeCamera();
    EXPECT_EQ(camera.parameter.stateIndex, CGameCamera::kBoss);
    EXPECT_FLOAT_EQ(camera.parameter.followDivisor, 10.0f);
    PutPlayerAt({28.0f, 0.0f, 0.0f});
    camera.Update();
    // From the start at 18, a tenth of the way to 28 is one unit, which gives 19.
    EXPECT_NEAR(camera.parameter.lookAt.x, 19.0f, 1e-4f);
}

} // namespace
