#pragma once

#include "app/scene_base.hpp"

namespace Karst::DirectX::Movie {
class cDSFMovie;
}

// The full-screen movie scenes (prologue, stage clear, ending): the movie plays over the game
// window until it ends or the player presses any button, then the scene moves on.
class MovieBaseScene : public SceneBase {
public:
    using SceneBase::SceneBase;

    /// Starts the game state afresh and arms the 60-frame fade-in.
    void Init() override;
    /// The fade and the frame count.
    void Update() override;
    /// The fade board (the movie draws itself).
    void Draw() override;
    /// Lets go of the movie and the fades.
    void Uninit() override;

    /// The process-wide movie player while this scene holds it; not owned.
    Karst::DirectX::Movie::cDSFMovie* movie = nullptr;

protected:
    /// Takes the movie player (when there is one and none is held), opens `path` and plays it.
    void PlayMovie(const char* path);
    /// Whether the movie is over: none held, skipped with any button, or run to its end.
    bool MovieFinished();
    /// Lets go of the movie, if one is held.
    void ReleaseMovie();
    /// Starts the frame count and the game state afresh and arms the fade-in.
    void StartAfresh();
};
