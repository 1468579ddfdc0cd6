#pragma once

#include "app/scene_base.hpp"
#include "app/scene_mediator.hpp"

#include <memory>

// Owns the one current scene, forwards each frame's update and draw to it, and replaces it
// when it asks.
class SceneManager final : public SceneMediator {
public:
    SceneManager() = default;
    /// Ends the current scene with its Uninit before it is deleted.
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Loads the sound list, then makes first (owned; may be null) the current scene and
    /// initialises it.
    void Start(SceneBase* first);
    /// Uninitialises and deletes the current scene, then makes next current and initialises it.
    void ChangeScene(SceneBase* next) override;
    /// Passes the request to the application; nothing without one (a scene run by a test).
    void RequestQuit() override;
    /// The current scene's update; nothing without a scene.
    void Update();
    /// The current scene's drawing; nothing without a scene.
    void Draw();
    /// Uninitialises and deletes the current scene (the application's shutdown).
    void End();

    /// The running scene, or null.
    SceneBase* Current() const { return currentScene.get(); }

private:
    std::unique_ptr<SceneBase> currentScene;
};
