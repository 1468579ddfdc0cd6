/*
 * Fades in two overlaid pictures, lets the player pick one, then fades out and hands over to the
 * next scene. Each Update advances the fade and the cross-fade first, then either counts down
 * after a confirmation or reads input. The flag, the frame counter and the countdown decide how
 * far an update gets.
 */
#include "app/scenes/gameover_scene.hpp"

#include "app/scene_mediator.hpp"
#include "app/scene_sound.hpp"
#include "app/scenes/load_scene.hpp"
#include "app/scenes/stage_select_scene.hpp"
#include "app/stages/hud_sprite.hpp"
#include "engine/input/joypad_manager.hpp"
#include "engine/platform/key_codes.hpp"
#include "game/game_state.hpp"

#include <algorithm>

namespace {

constexpr const char* kContinueTexture = "Resource/Texture/GameOver/002.png";
constexpr const char* kTitleTexture = "Resource/Texture/GameOver/003.png";
constexpr const char* kBackgroundTexture = "Resource/Texture/GameOver/001.png";
constexpr const char* kCursorTexture = "Resource/Texture/GameOver/004.png";
constexpr glm::vec3 kGameoverCentre{512.0f, 384.0f, 0.0f};
// Works out to (256, 537); the title cursor lands at (768, 537), mirrored about the centre's x of
// 512.
constexpr glm::vec3 kContinueCursor = kGameoverCentre + glm::vec3(-256.0f, 153.0f, 0.0f);
constexpr glm::vec3 kTitleCursor = kGameoverCentre + glm::vec3(256.0f, 153.0f, 0.0f);
/// Listed in the order above, the background would cover the two choices; a lower number is
/// drawn later, so the background goes under the choices and the cursor over them.
constexpr std::int32_t kBackgroundPriority = 3;
constexpr std::int32_t kChoicePriority = 2;
constexpr std::int32_t kCursorPriority = 1;

constexpr int kGameoverFadeInFrames = 60;
// Equal to the countdown's starting value, so the fade-out gets its full run before the scene
// leaves; change both together.
constexpr int kGameoverFadeOutFrames = 30;
constexpr float kCrossFadeStep = 0.1f;
/// How far the stick must lean before it chooses.
constexpr std::int32_t kStickChoice = 400;

constexpr const char* kGameoverMusic = "BGM_GameOver";
constexpr const char* kSelectSound = "SE_UI_Select";
constexpr const char* kDecideSound = "SE_UI_Decide";

} // namespace

GameoverScene::GameoverScene(SceneMediator* mediator_) : SceneBase(mediator_) {}

GameoverScene::~GameoverScene() {
    // Deletion comes after Uninit but before the next scene's Init, so this cannot cut off music
    // started there.
    StopSceneSound(kGameoverMusic);
}

void GameoverScene::Init() {
    frameCounter = 0;
    // Kept here because the load scene resets the game state before setting the stage number it
    // was given.
    continueStage = gameState.stageNumber;
    PlaceHudSprite(continuePicture, kContinueTexture, kGameoverCentre, kChoicePriority);
    PlaceHudSprite(titlePicture, kTitleTexture, kGameoverCentre, kChoicePriority);
    PlaceHudSprite(background, kBackgroundTexture, kGameoverCentre, kBackgroundPriority);
    PlaceHudSprite(cursor, kCursorTexture, kContinueCursor, kCursorPriority);
    cursor.visible = false;
    fades.Arm(false, kGameoverFadeInFrames);
    PlaySceneSound(kGameoverMusic, false, true);
}

void GameoverScene::Update() {
    fades.UpdateCurrent();
    CrossFade();
    // The counter is above 0 once the fade-in is done, so arming the fade-out later does not block
    // the steps below.
    if (fades.CurrentFinished()) {
        ++frameCounter;
        cursor.visible = true;
    }
    // Confirmed at update N, the countdown goes from 30 to 0 over updates N+1 to N+30 with input
    // ignored; update N+31 reaches Leave.
    if (flag && countdown > 0) {
        --countdown;
        return;
    }
    if (frameCounter == 0) {
        // Nothing is chosen before the fade-in has finished.
        return;
    }
    ReadChoice();
    // Still 30 until a choice is confirmed, so ordinary updates stop here.
    if (countdown > 0) {
        return;
    }
    Leave();
}

void GameoverScene::CrossFade() {
    // A full swing takes about ten updates, and a reversal continues from the current mix without
    // a jump.
    crossFade =
        selection ? std::max(crossFade - kCrossFadeStep, 0.0f) : std::min(crossFade + kCrossFadeStep, 1.0f);
    continuePicture.alpha = crossFade;
    titlePicture.alpha = 1.0f - crossFade;
}

void GameoverScene::ReadChoice() {
    const auto* joypad = Karst::DirectX::Input::JoypadManager::Instance();
    if (joypad == nullptr) {
        return;
    }
    const bool leftKey = joypad->IsKeyDown(Karst::Input::Key::Left);
    const bool rightKey = joypad->IsKeyDown(Karst::Input::Key::Right);
    // With both arrows held, continue wins: the right test wants the left arrow up.
    if (leftKey || (joypad->StickX() < -kStickChoice && !rightKey)) {
        Choose(false);
    }
    // An arrow key overrides the stick: with Right held and the stick at -500, the test above
    // fails and this one picks the title.
    if (!leftKey && (rightKey || joypad->StickX() > kStickChoice)) {
        Choose(true);
    }
    if (joypad->AnyButtonDown()) {
        flag = true;
        PlaySceneSound(kDecideSound, false, true);
        fades.Arm(true, kGameoverFadeOutFrames);
    }
}

void GameoverScene::Choose(bool title) {
    selection = title;
    cursor.SetPosition(title ? kTitleCursor : kContinueCursor);
    PlaySceneSound(kSelectSound, false, false);
}

void GameoverScene::Leave() {
    flag = false;
    // The mediator deletes this scene before it returns.
    SceneMediator* const scenes = mediator;
    if (selection) {
        scenes->ChangeScene(new StageSelectScene(scenes));
    } else {
        scenes->ChangeScene(new LoadScene(scenes, continueStage));
    }
}

void GameoverScene::Draw() {
    fades.DrawCurrent();
}

void GameoverScene::Uninit() {
    fades.Release();
}
