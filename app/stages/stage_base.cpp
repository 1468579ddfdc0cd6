#include "app/stages/stage_base.hpp"

#include "engine/sound/xaudio_manager.hpp"
#include "game/game_state.hpp"

namespace {

/// The stage clock counts a second every 60 frames, as the assistant's remarks expect.
constexpr int kFramesPerStageTick = 60;

} // namespace

void StageBase::CountStageTime() {
    if (frameCounter % kFramesPerStageTick == 0) {
        ++gameState.stageFrames;
    }
    ++frameCounter;
}

void StageBase::StartFadeIn(int frames) {
    fades.Select(false, 0);
    if (fades.current != nullptr) {
        fades.current->Init(frames);
    }
}

bool StageBase::FadeOutFinished(int frames) {
    fades.Select(true, 0);
    if (fades.current == nullptr) {
        // Without a fade there is nothing to wait for.
        return true;
    }
    fades.current->Init(frames);
    return fades.current->IsFinished();
}

void StageBase::UpdateFade() {
    if (fades.current != nullptr) {
        fades.current->Update();
    }
}

void StageBase::DrawFade() {
    if (fades.current != nullptr) {
        fades.current->board.Draw();
    }
}

void StageBase::PlayMusic(const char* name) {
    if (auto* sound = Karst::DirectX::Sound::XAudioManager::Instance()) {
        sound->Play(name, true, true, "");
    }
}

void StageBase::StopMusic(const char* name) {
    if (auto* sound = Karst::DirectX::Sound::XAudioManager::Instance()) {
        sound->Stop(name);
    }
}
