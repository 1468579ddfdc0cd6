/*
 * Chains the movies: the prologue leads to stage select, the clear movie to the ending, and the
 * ending to stage select. Each Init replaces the base one, so it calls StartAfresh itself besides
 * starting its movie and music. Each Update checks for the end before it lets the base advance the
 * fade.
 */
#include "app/scenes/movie_scenes.hpp"

#include "app/scene_mediator.hpp"
#include "app/scene_sound.hpp"
#include "app/scenes/stage_select_scene.hpp"

namespace {

constexpr const char* kPrologueMovie = "Resource/Movie/intro.avi";
constexpr const char* kPrologueMusic = "BGM_Intro";
constexpr const char* kClearMovie = "Resource/Movie/clear.avi";
constexpr const char* kClearMusic = "BGM_Clear";
constexpr const char* kEndingMovie = "Resource/Movie/Ending.avi";
constexpr const char* kEndingMusic = "BGM_Ending";

/// The movie's music plays once, and is left alone when it already plays.
void PlayMovieMusic(const char* music) {
    PlaySceneSound(music, false, true);
}

} // namespace

void PrologueScene::Init() {
    PlayMovie(kPrologueMovie);
    StartAfresh();
    PlayMovieMusic(kPrologueMusic);
}

void PrologueScene::Update() {
    if (MovieFinished()) {
        // The mediator deletes this scene before it returns.
        mediator->ChangeScene(new StageSelectScene(mediator));
        // Falling through would run the base update on a deleted object.
        return;
    }
    MovieBaseScene::Update();
}

void PrologueScene::Uninit() {
    StopSceneSound(kPrologueMusic);
    MovieBaseScene::Uninit();
}

void ClearScene::Init() {
    PlayMovie(kClearMovie);
    StartAfresh();
    PlayMovieMusic(kClearMusic);
}

void ClearScene::Update() {
    if (MovieFinished()) {
        mediator->ChangeScene(new EndingScene(mediator));
        return;
    }
    MovieBaseScene::Update();
}

void ClearScene::Uninit() {
    StopSceneSound(kClearMusic);
    MovieBaseScene::Uninit();
}

EndingScene::~EndingScene() {
    // Runs after the inherited Uninit has released the movie, unlike the other two scenes, which
    // stop their music first.
    StopSceneSound(kEndingMusic);
}

void EndingScene::Init() {
    StartAfresh();
    PlayMovie(kEndingMovie);
    PlayMovieMusic(kEndingMusic);
}

void EndingScene::Update() {
    if (MovieFinished()) {
        mediator->ChangeScene(new StageSelectScene(mediator));
        return;
    }
    MovieBaseScene::Update();
}
