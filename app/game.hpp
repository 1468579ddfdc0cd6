#pragma once

#include "app/game_application.hpp"
#include "app/scene_manager.hpp"

// Quillowby itself: the application whose frames go to the current scene.
class Game final : public GameApplication {
public:
    using GameApplication::GameApplication;

    /// Has the scene manager load the sound list and enter the first scene.
    void Init() override;
    /// The current scene's update.
    void Update() override;
    /// The current scene's drawing.
    void Draw() override;
    /// Ends the current scene before the services shut down.
    void Uninit() override;
    std::string CurrentSceneName() const override;

    SceneManager sceneManager;
};
