#pragma once

#include "app/scene_base.hpp"
#include "engine/graphics/sprite_instance.hpp"

#include <cstdint>

// The loading screen between the menus and play: the loading pictures fade in, the play
// resource lists load while they are fully shown, and a fresh game begins in the play scene.
class LoadScene final : public SceneBase {
public:
    /// A new game that starts on stage `stageNumber` (the first, unless a game over continues
    /// the stage it ended on).
    explicit LoadScene(SceneMediator* mediator_, std::int32_t stageNumber = 1);

    /// Starts the game state afresh, shows the pictures and arms the 30-frame fade-in.
    void Init() override;
    /// Loads the lists once the pictures are in, then hands over to play ten frames later.
    void Update() override;
    /// The fade over the pictures.
    void Draw() override;
    void Uninit() override;
    const char* Name() const override { return "LoadScene"; }

    Karst::DirectX::Sprite::Instance backBoard;
    Karst::DirectX::Sprite::Instance firstPicture;
    Karst::DirectX::Sprite::Instance secondPicture;

private:
    std::int32_t startStage;
};
