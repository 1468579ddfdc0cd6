#pragma once

#include "app/stages/assistant_words.hpp"
#include "app/stages/life_bar.hpp"
#include "app/stages/patient_face.hpp"
#include "app/stages/stage_base.hpp"
#include "app/stages/stage_world.hpp"

// The first stage: the dusk-pink hospital grounds the player crosses from the spawn point
// eastwards through the depth levels, with the patient's life draining on the HUD. Its goal
// leads to the boss stage.
class Stage1 final : public StageBase {
public:
    using StageBase::StageBase;

    /// Builds the world, the elements, the HUD, starts the fade-in and the music.
    void Init() override;
    /// The physics step, the elements, the HUD, the life countdown and the events.
    void Update() override;
    /// The elements back to front, the assistant's bubble and panel, then the fade.
    void Draw() override;
    /// Stops the music and takes every element out of play.
    void Uninit() override;
    /// The goal's fade into the boss stage, the developer's jump there (F3), and the end of the
    /// patient's life.
    void RunEvents() override;

    bool goalFadeFinished = false;
    AssistantWords words;
    LifeBar lifeBar;
    PatientFace patientFace;

private:
    /// Declared last, so deleting the stage takes its world down first.
    StageWorld world;
};
