#pragma once

#include "app/scene_base.hpp"
#include "app/stages/stage_manager.hpp"

#include <memory>

class LayerEffectManager;

// The scene the stages run in. It owns the stage manager and the play's layer-effect manager,
// and leaves when the game state says the stage is cleared or the game is over.
class PlayScene final : public SceneBase {
public:
    /// Makes the stage manager (no stage yet) and the layer-effect manager with its shaders.
    explicit PlayScene(SceneMediator* mediator_);
    /// Deletes the layer-effect manager (and with it the effect manager and the shaders) and lets
    /// go of every animation.
    ~PlayScene() override;

    /// Loads the animation list, makes the effect manager and starts the stage (unless the game
    /// was asked to stop meanwhile).
    void Init() override;
    /// The stage manager's frame; a cleared stage leads to the clear movie, a game over to the
    /// game-over screen.
    void Update() override;
    /// The stage manager's drawing.
    void Draw() override;
    /// Ends the stage.
    void Uninit() override;
    const char* Name() const override { return "PlayScene"; }

    StageManager stageManager;

private:
    std::unique_ptr<LayerEffectManager> layerEffects;
};
