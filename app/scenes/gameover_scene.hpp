#pragma once

#include "app/scene_base.hpp"
#include "engine/graphics/sprite_instance.hpp"

#include <cstdint>

// The game-over screen: the patient's life has run out. The player chooses between continuing
// (a new try at the stage the game ended on) and going back to the title; the two pictures
// cross-fade with the choice.
class GameoverScene final : public SceneBase {
public:
    explicit GameoverScene(SceneMediator* mediator_);
    /// Stops the game-over music, which plays on through the scene's end.
    ~GameoverScene() override;

    /// Shows the pictures, hides the cursor until the fade-in ends and starts the music. The game
    /// state is kept: continuing needs the stage the game ended on.
    void Init() override;
    /// The cross-fade, the choice with Left and Right, the confirmation with any button, and the
    /// scene that follows 30 frames after it.
    void Update() override;
    /// The fade over the pictures.
    void Draw() override;
    void Uninit() override;
    const char* Name() const override { return "GameoverScene"; }

    /// false: continue; true: back to the title.
    bool selection = false;
    Karst::DirectX::Sprite::Instance continuePicture;
    Karst::DirectX::Sprite::Instance titlePicture;
    Karst::DirectX::Sprite::Instance background;
    Karst::DirectX::Sprite::Instance cursor;
    /// 1 shows the continue picture, 0 the title picture.
    float crossFade = 0.0f;
    std::int32_t countdown = 30;

private:
    void CrossFade();
    void ReadChoice();
    void Choose(bool title);
    void Leave();

    std::int32_t continueStage = 1;
};
