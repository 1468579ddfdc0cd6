#include "app/scenes/play_scene.hpp"

#include "engine/graphics/animation_resource_manager.hpp"
#include "game/effect/effect_manager.hpp"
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
    stageManager.Start();
    if (StageBase* stage = stageManager.Current()) {
        stage->Init();
    }
}

void PlayScene::Update() {
    stageManager.Update();
    // The clear and game-over scenes join with their own work; until then the play goes on and
    // the flags stay set for whoever reads them.
}

void PlayScene::Draw() {
    stageManager.Draw();
}

void PlayScene::Uninit() {
    stageManager.EndStage();
}
