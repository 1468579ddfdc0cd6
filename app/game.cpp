#include "app/game.hpp"

#include "app/scenes/load_scene.hpp"
#include "app/scenes/play_resource_lists.hpp"
#include "app/scenes/play_scene.hpp"
#include "game/game_state.hpp"

#include <iostream>

namespace {

/// The scene a run begins in. Scenes that do not exist yet begin with none: the frame shows
/// only the clear colour.
SceneBase* MakeStartScene(const std::string& name, SceneMediator* mediator) {
    if (name == "play" || name == "stage3") {
        // What the loading scene does before play: a fresh game and the play resources.
        ResetGameState();
        if (name == "stage3") {
            gameState.stageNumber = kBossStageNumber;
        }
        LoadPlayResourceLists();
        return new PlayScene(mediator);
    }
    if (name == "load") {
        return new LoadScene(mediator);
    }
    std::cerr << "quillowby: the " << name << " scene is not part of the game yet; starting with none\n";
    return nullptr;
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
