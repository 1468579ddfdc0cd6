#pragma once

#include "app/fade_set.hpp"

class StageMediator;

// One played level: it builds its world (physics, element storage, every placed element), runs
// it frame by frame in a fixed order, draws it, and scripts the level's events.
class StageBase {
public:
    /// The stage reaches the next one through mediator (not owned).
    explicit StageBase(StageMediator* mediator_) : mediator(mediator_) {}
    virtual ~StageBase() = default;
    StageBase(const StageBase&) = delete;
    StageBase& operator=(const StageBase&) = delete;

    virtual void Init() = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual void Uninit() = 0;
    /// The level's scripted events, run at the end of each update.
    virtual void RunEvents() = 0;

    StageMediator* mediator;
    FadeSet fades;
    /// Set by the stage manager for the one update a layer switch allows, which must not move
    /// the world.
    bool physicsStepSuppressed = false;
    int frameCounter = 0;

protected:
    /// Counts the frame, and a stage second at the start of every 60 frames.
    void CountStageTime();
    /// Selects the fade-out and arms it for `frames` (once: later calls leave it running); true
    /// once it has finished.
    bool FadeOutFinished(int frames);
};
