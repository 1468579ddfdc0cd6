/*
 * Runs one scene at a time through Init, Update, Draw and Uninit, then deletes it. Start and
 * ChangeScene share one path, in which the old scene is gone before the next one's Init runs. A
 * null successor leaves no scene, and updates and draws then do nothing.
 */
#include "app/scene_manager.hpp"

#include "app/game_application.hpp"
#include "engine/platform/allocator_tuning.hpp"
#include "engine/sound/xaudio_manager.hpp"

namespace {
constexpr const char* kSoundListPath = "Resource/CSV/ResourceData/Sound.data";
} // namespace

SceneManager::~SceneManager() { End(); }

void SceneManager::Start(SceneBase* first) {
    if (auto* sound = Karst::DirectX::Sound::XAudioManager::Instance()) {
        sound->LoadSoundList(kSoundListPath);
    }
    ChangeScene(first);
}

void SceneManager::ChangeScene(SceneBase* next) {
    // The leaving scene is usually the caller: after this it no longer exists.
    End();
    currentScene.reset(next);
    if (currentScene) {
        currentScene->Init();
    }
    Karst::Platform::ReturnFreedMemory();
}

void SceneManager::RequestQuit() {
    if (application != nullptr) {
        application->RequestQuit();
    }
}

void SceneManager::Update() {
    if (currentScene) {
        // The scene may replace itself during this call.
        currentScene->Update();
    }
}

void SceneManager::Draw() {
    if (currentScene) {
        currentScene->Draw();
    }
}

void SceneManager::End() {
    if (currentScene) {
        currentScene->Uninit();
        currentScene.reset();
    }
}
