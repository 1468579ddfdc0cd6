#pragma once

#include "app/scenes/movie_base_scene.hpp"

// The three movies around the game: the prologue before the title, the stage clear after the
// boss stage, and the ending that returns to the title. Each plays its movie with its music and
// moves on when the movie is over or skipped.

class PrologueScene final : public MovieBaseScene {
public:
    using MovieBaseScene::MovieBaseScene;
    /// Plays the intro movie and its music over a fresh game state.
    void Init() override;
    /// On to the title once the movie is over or skipped.
    void Update() override;
    /// Stops the music and lets go of the movie.
    void Uninit() override;
    const char* Name() const override { return "PrologueScene"; }
};

class ClearScene final : public MovieBaseScene {
public:
    using MovieBaseScene::MovieBaseScene;
    /// Plays the clear movie and its music over a fresh game state.
    void Init() override;
    /// On to the ending once the movie is over or skipped.
    void Update() override;
    /// Stops the music and lets go of the movie.
    void Uninit() override;
    const char* Name() const override { return "ClearScene"; }
};

class EndingScene final : public MovieBaseScene {
public:
    using MovieBaseScene::MovieBaseScene;
    /// Stops the ending's music, which plays on through the scene's end.
    ~EndingScene() override;
    /// Plays the ending movie and its music over a fresh game state.
    void Init() override;
    /// Back to the title once the movie is over or skipped.
    void Update() override;
    const char* Name() const override { return "EndingScene"; }
};
