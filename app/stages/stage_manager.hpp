#pragma once

#include "app/stages/stage_base.hpp"
#include "app/stages/stage_mediator.hpp"
#include "engine/graphics/board_polygon.hpp"

#include <memory>

// Runs the current stage inside the play scene: the layer switch and the nurse call first,
// the stage's world only while neither freezes it, and the drawing inside the depth-of-field
// capture over the stage's background board.
class StageManager final : public StageMediator {
public:
    StageManager() = default;
    ~StageManager() override;
    StageManager(const StageManager&) = delete;
    StageManager& operator=(const StageManager&) = delete;

    /// Clears the effects, builds the stage of the game state's stage number and places its
    /// background. The caller runs the stage's Init.
    void Start();
    /// Ends and deletes the current stage, starts next and places the background again.
    void ChangeStage(StageBase* next) override;
    /// One frame: the layer effects, then the stage unless a switch or a nurse call freezes it.
    void Update();
    /// The effects, then the background and the stage inside the depth-of-field capture.
    void Draw();
    /// Ends the current stage and deletes it (the play scene's Uninit).
    void EndStage();

    /// The running stage, or null.
    StageBase* Current() const { return stage.get(); }

    Karst::DirectX::Primitive::BoardPolygon background;

private:
    void PlaceBackground();

    std::unique_ptr<StageBase> stage;
};
