/*
 * Forwards to the sound manager, looked up afresh on each call so that no pointer to it is kept
 * here.
 */
#include "app/scene_sound.hpp"

#include "engine/sound/xaudio_manager.hpp"

void PlaySceneSound(const char* name, bool loop, bool keepIfPlaying) {
    if (auto* sound = Karst::DirectX::Sound::XAudioManager::Instance()) {
        sound->Play(name, loop, keepIfPlaying, "");
    }
}

void StopSceneSound(const char* name) {
    if (auto* sound = Karst::DirectX::Sound::XAudioManager::Instance()) {
        sound->Stop(name);
    }
}
