#pragma once

class StageBase;

// What a stage sees of the stage manager: the way to hand the play over to the next stage.
class StageMediator {
public:
    virtual ~StageMediator() = default;
    /// Ends the calling stage (deleted before this returns) and starts next, which it owns.
    virtual void ChangeStage(StageBase* next) = 0;
};
