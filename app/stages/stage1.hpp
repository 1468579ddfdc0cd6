#pragma once

#include "app/stages/life_bar.hpp"
#include "app/stages/patient_face.hpp"
#include "app/stages/stage_base.hpp"
#include "game/physics/world_base.hpp"

#include <memory>

// The first stage: the dusk-pink hospital grounds the player crosses from the spawn point
// eastwards through the depth levels, with the patient's life draining on the HUD.
class Stage1 final : public StageBase {
public:
    using StageBase::StageBase;
    ~Stage1() override;

    /// Builds the world, the elements, the HUD, starts the fade-in and the music.
    void Init() override;
    /// The physics step, the elements, the HUD, the life countdown and the events.
    void Update() override;
    /// The elements back to front, then the fade.
    void Draw() override;
    /// Stops the music and takes every element out of play.
    void Uninit() override;
    /// The end of the patient's life ends the game.
    void RunEvents() override;

    bool goalFadeFinished = false;
    LifeBar lifeBar;
    PatientFace patientFace;

private:
    std::unique_ptr<Tumble::Physics::World::Base> world;
};
