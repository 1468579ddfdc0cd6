#include "app/scenes/play_scene.hpp"

#include "app/scene_mediator.hpp"
#include "app/scenes/gameover_scene.hpp"
#include "app/scenes/movie_scenes.hpp"
#include "engine/graphics/animation_resource_manager.hpp"
#include "engine/platform/stop_request.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/game_state.hpp"
#include "game/layer/layer_effect_manager.hpp"

namespace {
constexpr const char* kAnimationList = "Resource/CSV/ResourceData/AnimeData.csv";
} // namespace

PlayScene::PlayScene(SceneMediator* mediator_)
    : SceneBase(mediator_), layerEffects(std::make_unique<LayerEffectManager>()) {}

PlayScene::~PlayScene() {
    stageManager.EndStage();
    layerEffects.reset();
    if (auto* animations = Karst::DirectX::Animation::ResourceManager::Instance()) {
        animations->ReleaseAll();
    }
}

void PlayScene::Init() {
    if (auto* animations = Karst::DirectX::Animation::ResourceManager::Instance()) {
        animations->LoadList(kAnimationList);
    }
    new EffectManager();
    // Asked to stop while the lists loaded: the game ends before the next frame, so a stage built
    // on half of its resources would only fill stderr with missing models and overwrite the
    // position log with the start point.
    if (Karst::Platform::StopRequested()) {
        return;
    }
    stageManager.Start();
    if (StageBase* stage = stageManager.Current()) {
        stage->Init();
    }
}

void PlayScene::Update() {
    stageManager.Update();
    // Changing the scene deletes this one: after it only the mediator copied here and the game
    // state are touched.
    SceneMediator* const scenes = mediator;
    if (gameState.stageCleared) {
        scenes->ChangeScene(new ClearScene(scenes));
        gameState.stageCleared = false;
        gameState.finalLayerMoveDone = false;
    } else if (gameState.gameOver) {
        scenes->ChangeScene(new GameoverScene(scenes));
        gameState.gameOver = false;
    }
}

void PlayScene::Draw() {
    stageManager.Draw();
}

void PlayScene::Uninit() {
    stageManager.EndStage();
}
