#pragma once

#include "app/scene_manager.hpp"
#include "app/scene_mediator.hpp"

// The scene manager as a scene sees it, with the game's end counted instead of ending the test.
class QuitCountingMediator final : public SceneMediator {
public:
    explicit QuitCountingMediator(SceneManager& scenes_) : scenes(scenes_) {}
    void ChangeScene(SceneBase* next) override { scenes.ChangeScene(next); }
    void RequestQuit() override { ++quitRequests; }

    SceneManager& scenes;
    int quitRequests = 0;
};
