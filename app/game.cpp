#include "app/game.hpp"

void Game::Init() {
    // The scenes join the game one by one; until the first of them exists a frame shows only
    // the clear colour.
    sceneManager.Start(nullptr);
}

void Game::Update() { sceneManager.Update(); }

void Game::Draw() { sceneManager.Draw(); }

void Game::Uninit() { sceneManager.End(); }

std::string Game::CurrentSceneName() const {
    const SceneBase* scene = sceneManager.Current();
    return scene != nullptr ? scene->Name() : std::string();
}
