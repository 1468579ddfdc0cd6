/*
 * Checks the loading screen between the menus and play: what it resets, when it loads the resource
 * lists, and when it hands over. The tests count frames from the scene's start: the lists load in
 * frame 31 and play begins in frame 41. The stage comes from the constructor, or is the first
 * stage when none is given.
 */
#include "app/scenes/load_scene.hpp"
#include "app/stages/stage3.hpp"
#include "engine/graphics/texture_resource_manager.hpp"
#include "game/game_state.hpp"
#include "tests/app/stages/play_scene_running.hpp"

#include <gtest/gtest.h>

namespace {

class Loading : public SceneRunning {};

TEST_F(Loading, PlayBeginsFortyFramesInOnAFreshGame) {
    gameState.patientLife = 5.0f;
    scenes.Start(new LoadScene(&scenes));
    // Checked before any frame runs: starting the scene already resets the game state.
    EXPECT_EQ(gameState.patientLife, kFullPatientLife);
    RunFrames(40);
    EXPECT_EQ(Current(), "LoadScene");
    Frame();
    EXPECT_EQ(Current(), "PlayScene");
    EXPECT_EQ(gameState.stageNumber, kFirstStageNumber);
}

/// A picture of the play resource lists that nothing before play loads.
constexpr const char* kListedTerrainPicture = "Resource/Texture/Layer/Stage1/Ground.png";

bool TerrainPictureCached() {
    // Looks in the cache without loading, so asking does not change the answer.
    return Karst::DirectX::Texture::ResourceManager::Instance()->Find(kListedTerrainPicture) != nullptr;
}

TEST_F(Loading, TheListsLoadOnceThePicturesAreFullyShownAtFrameThirty) {
    scenes.Start(new LoadScene(&scenes));
    RunFrames(30);
    EXPECT_FALSE(TerrainPictureCached());
    // The lists load in this single frame, after the thirty updates of the fade.
    Frame();
    EXPECT_TRUE(TerrainPictureCached());
}

TEST_F(Loading, AGivenStageIsTheOnePlayBeginsOn) {
    scenes.Start(new LoadScene(&scenes, kBossStageNumber));
    ASSERT_GT(FramesUntil("PlayScene"), 0);
    EXPECT_EQ(gameState.stageNumber, kBossStageNumber);
    // Beginning on the boss stage also sets its started flag, not just the stage number.
    EXPECT_TRUE(gameState.bossStageStarted);
}

} // namespace
