#include "app/scenes/play_scene.hpp"

#include "engine/graphics/animation_resource_manager.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/game_state.hpp"
#include "game/layer/layer_effect_manager.hpp"

#include <iostream>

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
    stageManager.Start();
    if (StageBase* stage = stageManager.Current()) {
        stage->Init();
    }
}

void PlayScene::Update() {
    stageManager.Update();
    SayOnceThatPlayHoldsOn();
}

void PlayScene::SayOnceThatPlayHoldsOn() {
    // The clear and game-over scenes are not part of the game yet: the play goes on and the
    // flags stay set for whoever reads them.
    if (saidPlayHoldsOn || !(gameState.stageCleared || gameState.gameOver)) {
        return;
    }
    saidPlayHoldsOn = true;
    std::cerr << "quillowby: the " << (gameState.stageCleared ? "stage is cleared" : "game is over")
              << ", but there is no scene to go on to yet; play goes on\n";
}

void PlayScene::Draw() {
    stageManager.Draw();
}

void PlayScene::Uninit() {
    stageManager.EndStage();
}
