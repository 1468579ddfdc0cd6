#include "app/scenes/stage_select_scene.hpp"

#include "app/scene_mediator.hpp"
#include "app/scene_sound.hpp"
#include "app/scenes/load_scene.hpp"
#include "app/scenes/title/title_controls.hpp"
#include "app/stages/hud_sprite.hpp"
#include "engine/graphics/device_manager.hpp"
#include "game/game_state.hpp"

namespace {

constexpr const char* kTitleMusic = "BGM_TitleAndMenu";
/// The stamp has landed and the player walks off into the game.
constexpr const char* kTitleLeavingSound = "SE_Player_Walk2";

constexpr const char* kLogoTexture = "Resource/Model/Title/LOGO.png";
constexpr const char* kChartTexture = "Resource/Model/Title/Chart.png";
constexpr const char* kNoticeTexture = "Resource/Model/Title/Notice.png";
constexpr glm::vec3 kLogoPosition{512.0f, 335.0f, 0.0f};
constexpr glm::vec3 kChartPosition{512.0f, 335.0f, 0.0f};
constexpr glm::vec3 kNoticePosition{512.0f, 729.0f, 0.0f};
constexpr std::int32_t kNoticeListOrder = 0;

/// The main menu's lower plate; the upper one starts.
constexpr std::int32_t kExitItem = 1;
/// The close-up's left plate; the right one plays.
constexpr std::int32_t kBackItem = 0;

constexpr TitleMenu::Entries kMainMenuEntries{{
    {"Resource/Model/Title/StartGame.png",
     "Resource/Model/Title/PlateUp.png",
     {514.0f, 630.0f, 0.0f},
     {614.0f, 615.0f, 0.0f}},
    {"Resource/Model/Title/ExitGame.png",
     "Resource/Model/Title/PlateDown.png",
     {514.0f, 700.0f, 0.0f},
     {614.0f, 685.0f, 0.0f}},
}};
constexpr TitleMenu::Entries kCloseUpMenuEntries{{
    {"Resource/Model/Title/ReturnMenu.png",
     "Resource/Model/Title/PlateBack.png",
     {244.0f, 620.0f, 0.0f},
     {354.0f, 610.0f, 0.0f}},
    {"Resource/Model/Title/Play.png",
     "Resource/Model/Title/PlateStart.png",
     {784.0f, 620.0f, 0.0f},
     {704.0f, 610.0f, 0.0f}},
}};

/// Below the cages, looking into the city: the camera comes down 23 units at 0.15 a frame.
constexpr glm::vec3 kMainMenuEye{-2.5f, -0.5f, -42.65f};
constexpr float kMainMenuCameraSpeed = 0.15f;
/// Close to the patient's cage: reached in 26 frames.
constexpr glm::vec3 kCloseUpEye{13.5f, 18.4f, -17.25f};
constexpr float kCloseUpCameraSpeed = 1.0f;

/// Frames between the stamp landing and the loading scene.
constexpr std::int32_t kTitleLeavingFrames = 31;

} // namespace

StageSelectScene::StageSelectScene(SceneMediator* mediator_) : SceneBase(mediator_) {}

void StageSelectScene::Init() {
    ResetGameState();
    cameraMover.Apply();
    cageSet.SetUp();
    city.SetUp();
    logo.SetUp(kLogoTexture, kLogoPosition);
    chart.SetUp(kChartTexture, kChartPosition);
    PlaceHudSprite(notice, kNoticeTexture, kNoticePosition, kNoticeListOrder);
    mainMenu.SetUp(kMainMenuEntries);
    closeUpMenu.SetUp(kCloseUpMenuEntries);
    // Given its picture last, so it comes down over the plates.
    stamp.SetUp();
    PlaySceneSound(kTitleMusic, true, true);
}

void StageSelectScene::Update() {
    logo.Update();
    cameraMover.Update();
    cageSet.Update();
    mainMenu.Update();
    closeUpMenu.Update();
    chart.Update();
    stamp.Update();
    if (page == Page::MainMenu) {
        UpdateMainMenuPage();
    } else {
        // May hand over to the loading scene, which deletes this scene.
        UpdateCloseUpPage();
    }
}

void StageSelectScene::UpdateMainMenuPage() {
    if (cameraMoveRequested) {
        logo.SetFadingIn(true);
        cageSet.SetCagesSwaying(true);
        // A flight back asked for while the camera still flies out starts when it arrives.
        cameraMoveRequested = !cameraMover.StartMove(kMainMenuEye, kMainMenuCameraSpeed);
    }
    if (logo.IsFadedIn()) {
        mainMenu.StartFadingIn();
    }
    if (quitting) {
        WaitToQuit();
        return;
    }
    if (!TitleControls::IsDecidePressed() || !mainMenu.IsMoveLatched()) {
        return;
    }
    TitleControls::PlayTitleSound(TitleControls::kSelectSound);
    if (mainMenu.Selection() == kExitItem) {
        quitting = true;
        return;
    }
    page = Page::CloseUp;
    mainMenu.Reset();
    logo.SetFadingIn(false);
    cameraMoveRequested = true;
}

void StageSelectScene::WaitToQuit() {
    if (!quitAsked && !TitleControls::IsTitleSoundPlaying(TitleControls::kSelectSound)) {
        quitAsked = true;
        mediator->RequestQuit();
    }
}

void StageSelectScene::UpdateCloseUpPage() {
    if (cameraMoveRequested) {
        cameraMoveRequested = !cameraMover.StartMove(kCloseUpEye, kCloseUpCameraSpeed);
    }
    if (!cameraMover.IsMoving()) {
        cageSet.SetCagesSwaying(false);
        cageSet.SetPatientTrembling(true);
        chart.SetFadingIn(true);
        closeUpMenu.StartFadingIn();
    }
    if (!leaving) {
        if (TitleControls::IsCancelPressed()) {
            TitleControls::PlayTitleSound(TitleControls::kReturnSound);
            ReturnToMainMenu();
            return;
        }
        if (TitleControls::IsDecidePressed() && closeUpMenu.IsMoveLatched()) {
            if (closeUpMenu.Selection() == kBackItem) {
                ReturnToMainMenu();
                TitleControls::PlayTitleSound(TitleControls::kReturnSound);
                return;
            }
            stamp.Start();
            TitleControls::PlayTitleSound(TitleControls::kSelectSound);
        }
    }
    if (stamp.HasLanded() && !leaving) {
        leaving = true;
        TitleControls::PlayTitleSound(kTitleLeavingSound);
    }
    if (leaving && ++leavingFrames >= kTitleLeavingFrames) {
        gameState.stageNumber = kFirstStageNumber;
        // The mediator deletes this scene before it returns.
        mediator->ChangeScene(new LoadScene(mediator, kFirstStageNumber));
    }
}

void StageSelectScene::ReturnToMainMenu() {
    page = Page::MainMenu;
    closeUpMenu.Reset();
    // Also when the player cancels while the stamp comes down: it must not land unseen and start
    // the game the next time the close-up opens.
    stamp.Reset();
    chart.SetFadingIn(false);
    cageSet.SetCagesSwaying(true);
    cageSet.SetPatientTrembling(false);
    cameraMoveRequested = true;
}

void StageSelectScene::Draw() {
    if (auto* devices = Karst::DirectX::Manager::Instance()) {
        devices->SetNormalBlendMode();
    }
}

void StageSelectScene::Uninit() {
    StopSceneSound(kTitleMusic);
}
