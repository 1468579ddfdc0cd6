#include "app/stages/stage_base.hpp"
#include "app/stages/stage_manager.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/game_state.hpp"
#include "game/layer/layer_effect_manager.hpp"
#include "tests/app/stages/play_scene_running.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A stage that only notes how it is updated.
class RecordingStage final : public StageBase {
public:
    RecordingStage(StageMediator* mediator_, std::vector<bool>& updates_)
        : StageBase(mediator_), updates(updates_) {}
    void Init() override {}
    void Update() override { updates.push_back(physicsStepSuppressed); }
    void Draw() override {}
    void Uninit() override {}
    void RunEvents() override {}

private:
    std::vector<bool>& updates;
};

class StageFreezes : public PlayServices {
protected:
    void SetUp() override {
        gameState.stageNumber = 0; // no real stage, no background
        new EffectManager();
        manager.ChangeStage(new RecordingStage(&manager, updates));
    }

    LayerEffectManager layerEffects;
    StageManager manager;
    std::vector<bool> updates;
};

TEST_F(StageFreezes, ALayerSwitchAllowsOneUpdateWithoutAPhysicsStepBeforeTheLevelChanges) {
    layerEffects.moveFrames = LayerEffectManager::kSwitchFrames;
    for (int frame = 0; frame < LayerEffectManager::kSwitchFrames; ++frame) {
        manager.Update();
        if (frame == 11) {
            // moveFrames has just stepped from 13 to 12: the level changes in the next frame.
            EXPECT_EQ(updates, std::vector<bool>{true});
        }
    }
    // In the frame moveFrames reaches 0 the world runs again, with its physics.
    EXPECT_EQ(updates, (std::vector<bool>{true, false}));
}

TEST_F(StageFreezes, ANurseCallFreezesTheStageThroughout) {
    layerEffects.StartNurseCall();
    for (int frame = 0; frame + 1 < LayerEffectManager::kNurseCallFrames; ++frame) {
        manager.Update();
    }
    EXPECT_TRUE(updates.empty());
    // The sequence's last step runs first in its frame; the stage follows in the same frame.
    manager.Update();
    EXPECT_EQ(updates.size(), 1u);
}

TEST_F(StageOne, ThePatientsLifeDrainsOneUnitAFrameAndItsEndIsGameOver) {
    ASSERT_NE(ProcessWide<CElementStorage>::Instance(), nullptr);
    EXPECT_EQ(gameState.stageNumber, kFirstStageNumber);
    EXPECT_TRUE(gameState.stageOneStarted);
    for (int frame = 0; frame < 10; ++frame) {
        scenes.Update();
    }
    EXPECT_EQ(gameState.patientLife, kFullPatientLife - 10.0f);
    gameState.patientLife = 2.0f;
    scenes.Update();
    EXPECT_FALSE(gameState.gameOver);
    scenes.Update();
    EXPECT_EQ(gameState.patientLife, 0.0f);
    EXPECT_STREQ(scenes.Current()->Name(), "GameoverScene");
}

TEST_F(StageOne, LeavingThePlaySceneTakesTheStageDown) {
    scenes.End();
    EXPECT_EQ(ProcessWide<CElementStorage>::Instance(), nullptr);
    EXPECT_EQ(LayerEffectManager::Instance(), nullptr);
    EXPECT_EQ(EffectManager::Instance(), nullptr);
}

} // namespace
