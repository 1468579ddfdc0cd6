#pragma once

#include "app/stages/boss_stage_set.hpp"
#include "app/stages/assistant_words.hpp"
#include "app/stages/life_bar.hpp"
#include "app/stages/patient_face.hpp"
#include "app/stages/stage_base.hpp"
#include "app/stages/stage_world.hpp"

// The boss stage: a theatre whose curtains part on the boss coming down, the fight in four
// shallow levels, the backdrop rising on the broken boss to open the deeper levels, the
// papier-mâché figures, and the final step back that ends the game.
class Stage3 final : public StageBase {
public:
    using StageBase::StageBase;

    /// Builds the arena, the boss and its lists, the set, the HUD; the player waits frozen.
    void Init() override;
    /// The camera's framing, the elements, the set, the HUD, the life countdown while the player
    /// may move, and the end sequence.
    void Update() override;
    /// The elements, the backdrop, the assistant's bubble and panel, then the fade.
    void Draw() override;
    /// Takes every element out of play, stops the music and lets the stage objects draw again.
    void Uninit() override;
    /// The developer's jump back to the first stage (F3).
    void RunEvents() override;

    /// Frames since the final layer move.
    int endSequenceCounter = 0;
    bool effectSpawned = false;
    AssistantWords words;
    LifeBar lifeBar;
    PatientFace patientFace;
    BossStageSet set;

private:
    void FrameTheCamera() const;
    void RunEndSequence();

    /// Declared last, so deleting the stage takes its world down first.
    StageWorld world;
};
