#pragma once

#include "engine/graphics/sprite_instance.hpp"

// A full-screen fade board: a picture over the whole screen whose opacity is the fade value.
// Armed once; a second Init is ignored, so an owner may ask for its fade every frame.
class FadeBase {
public:
    FadeBase() = default;
    virtual ~FadeBase() = default;
    FadeBase(const FadeBase&) = delete;
    FadeBase& operator=(const FadeBase&) = delete;

    /// Arms the fade to run over frames updates; nothing once armed.
    virtual void Init(int frames) = 0;
    /// Advances the fade value one step.
    virtual void Update() = 0;
    /// Whether the fade value has reached its end.
    virtual bool IsFinished() = 0;

    int frames = 0;
    bool armed = false;
    Karst::DirectX::Sprite::Instance board;

protected:
    /// Loads the board picture and sets the starting value; false when already armed.
    bool Arm(int length, float startValue);
    /// One step of the value towards 0 (direction -1) or 1 (direction +1), in single precision.
    void Step(float direction);
};
