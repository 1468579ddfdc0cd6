/*
 * Carries what the movie scenes share: taking the player, polling it and releasing it in Uninit. A
 * derived scene calls PlayMovie from its Init and asks MovieFinished before running the base
 * Update. The held pointer links these steps.
 */
#include "app/scenes/movie_base_scene.hpp"

#include "engine/input/joypad_manager.hpp"
#include "engine/media/dsf_movie.hpp"
#include "game/game_state.hpp"

namespace {

constexpr int kMovieFadeInFrames = 60;

bool AnyButtonPressed() {
    const auto* joypad = Karst::DirectX::Input::JoypadManager::Instance();
    return joypad != nullptr && joypad->AnyButtonDown();
}

} // namespace

void MovieBaseScene::Init() {
    StartAfresh();
}

void MovieBaseScene::StartAfresh() {
    frameCounter = 0;
    ResetGameState();
    fades.Arm(false, kMovieFadeInFrames);
}

void MovieBaseScene::Update() {
    fades.UpdateCurrent();
    ++frameCounter;
}

void MovieBaseScene::Draw() {
    fades.DrawCurrent();
}

void MovieBaseScene::Uninit() {
    ReleaseMovie();
    fades.Release();
}

void MovieBaseScene::PlayMovie(const char* path) {
    // A held movie plays on and the new path is ignored until ReleaseMovie clears the pointer.
    if (movie != nullptr) {
        return;
    }
    movie = Karst::DirectX::Movie::cDSFMovie::Instance();
    if (movie != nullptr) {
        movie->Open(path);
        movie->Play();
    }
}

bool MovieBaseScene::MovieFinished() {
    // Without a movie player the scene moves on at its first update instead of waiting forever.
    if (movie == nullptr) {
        return true;
    }
    if (AnyButtonPressed()) {
        // Stopping rewinds the movie and hands the screen back to the game.
        movie->Stop();
    }
    // Read after Stop, so a skip that hands the screen back counts in this same call.
    if (movie->presentEnabled) {
        return true;
    }
    return movie->IsFinished();
}

void MovieBaseScene::ReleaseMovie() {
    if (movie != nullptr) {
        movie->Release();
        movie = nullptr;
    }
}
