#include "app/game.hpp"

#include "app/scenes/gameover_scene.hpp"
#include "app/scenes/load_scene.hpp"
#include "app/scenes/movie_scenes.hpp"
#include "app/scenes/play_resource_lists.hpp"
#include "app/scenes/play_scene.hpp"
#include "app/scenes/stage_select_scene.hpp"
#include "game/game_state.hpp"

#include <cstdint>

namespace {

/// A fresh game on `stageNumber` with the play resources loaded, as the loading scene leaves it.
SceneBase* MakePlayScene(std::int32_t stageNumber, SceneMediator* mediator) {
    ResetGameState();
    gameState.stageNumber = stageNumber;
    LoadPlayResourceLists();
    return new PlayScene(mediator);
}

/// The scene a run begins in, by its launch-option name (the names the option accepts).
SceneBase* MakeStartScene(const std::string& name, SceneMediator* mediator) {
    if (name == "title") {
        return new StageSelectScene(mediator);
    }
    if (name == "load") {
        return new LoadScene(mediator);
    }
    if (name == "play") {
        return MakePlayScene(kFirstStageNumber, mediator);
    }
    if (name == "stage3") {
        return MakePlayScene(kBossStageNumber, mediator);
    }
    if (name == "gameover") {
        // As if the patient's life had just run out on the first stage.
        ResetGameState();
        return new GameoverScene(mediator);
    }
    if (name == "clear") {
        return new ClearScene(mediator);
    }
    if (name == "ending") {
        return new EndingScene(mediator);
    }
    return new PrologueScene(mediator);
}

} // namespace

void Game::Init() {
    sceneManager.Start(MakeStartScene(StartSceneName(), &sceneManager));
}

void Game::Update() {
    sceneManager.Update();
}

void Game::Draw() {
    sceneManager.Draw();
}

void Game::Uninit() {
    sceneManager.End();
}

std::string Game::CurrentSceneName() const {
    const SceneBase* scene = sceneManager.Current();
    return scene != nullptr ? scene->Name() : std::string();
}
