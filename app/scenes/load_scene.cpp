#include "app/scenes/load_scene.hpp"

#include "app/scene_mediator.hpp"
#include "app/scenes/play_resource_lists.hpp"
#include "app/scenes/play_scene.hpp"
#include "app/stages/hud_sprite.hpp"
#include "game/game_state.hpp"

namespace {

constexpr const char* kBackBoardTexture = "Resource/Texture/fade_board.png";
constexpr const char* kFirstPictureTexture = "Resource/Texture/LoadScene/001.png";
constexpr const char* kSecondPictureTexture = "Resource/Texture/LoadScene/002.png";
constexpr glm::vec3 kScreenCentre{512.0f, 384.0f, 0.0f};
constexpr glm::vec3 kPicturePosition{512.0f, 691.0f, 0.0f};
/// No priority of their own: the 2-D pass draws them in the order they were listed.
constexpr std::int32_t kListOrder = 0;

constexpr int kFadeInFrames = 30;
/// The fade-in has finished after exactly 30 updates: the lists load with the pictures shown.
constexpr int kLoadFrame = 30;
/// Play begins once the counter has passed this.
constexpr int kLastLoadingFrame = 39;

} // namespace

LoadScene::LoadScene(SceneMediator* mediator_, std::int32_t stageNumber)
    : SceneBase(mediator_), startStage(stageNumber) {}

void LoadScene::Init() {
    frameCounter = 0;
    ResetGameState();
    gameState.stageNumber = startStage;
    PlaceHudSprite(backBoard, kBackBoardTexture, kScreenCentre, kListOrder);
    PlaceHudSprite(firstPicture, kFirstPictureTexture, kPicturePosition, kListOrder);
    PlaceHudSprite(secondPicture, kSecondPictureTexture, kPicturePosition, kListOrder);
    fades.Arm(false, kFadeInFrames);
}

void LoadScene::Update() {
    if (fades.CurrentFinished()) {
        if (frameCounter > kLastLoadingFrame) {
            // The mediator deletes this scene before it returns.
            mediator->ChangeScene(new PlayScene(mediator));
            return;
        }
        if (frameCounter == kLoadFrame) {
            LoadPlayResourceLists();
        }
    }
    fades.UpdateCurrent();
    ++frameCounter;
}

void LoadScene::Draw() {
    fades.DrawCurrent();
}

void LoadScene::Uninit() {
    fades.Release();
}
