#pragma once

#include "app/scene_base.hpp"
#include "app/scenes/title/cage_set.hpp"
#include "app/scenes/title/camera_mover.hpp"
#include "app/scenes/title/decision_stamp.hpp"
#include "app/scenes/title/fading_sprite.hpp"
#include "app/scenes/title/title_city.hpp"
#include "app/scenes/title/title_menu.hpp"
#include "engine/graphics/sprite_instance.hpp"

#include <cstdint>

// The title: the camera comes down past cages hanging over a paper city while the logo fades in,
// then the main menu offers to start or to leave the game. Starting flies the camera to the
// patient's cage and the chart, where the player goes back or plays; playing stamps the chart
// and, a second after the stamp lands, a new game begins in the loading scene.
class StageSelectScene final : public SceneBase {
public:
    /// The two menu pages.
    enum class Page { MainMenu, CloseUp };

    /// Nothing has a picture yet; the first page, its camera flight still to start.
    explicit StageSelectScene(SceneMediator* mediator_);

    /// Starts the game state afresh, sets up the set, the pictures and both menus, and starts the
    /// title music (kept if it already plays).
    void Init() override;
    /// One frame: logo, camera, cages, both menus, chart and stamp, then the page's rules.
    void Update() override;
    /// Chooses the normal blending; the device manager's passes draw everything.
    void Draw() override;
    /// Stops the title music.
    void Uninit() override;
    const char* Name() const override { return "StageSelectScene"; }

    FadingSprite logo;
    Page page = Page::MainMenu;
    TitleCity city;
    FadingSprite chart;
    DecisionStamp stamp;
    TitleMenu mainMenu{TitleMenu::Layout::Vertical};
    TitleMenu closeUpMenu{TitleMenu::Layout::Horizontal};
    CageSet cageSet;
    /// The stamp has landed: the loading scene follows after a pause.
    bool leaving = false;
    std::int32_t leavingFrames = 0;
    CameraMover cameraMover;
    /// The page's camera flight is still to start.
    bool cameraMoveRequested = true;
    Karst::DirectX::Sprite::Instance notice;
    /// The player chose to end the game: it ends once the confirming sound has been heard.
    bool quitting = false;
    /// The end of the game has been asked for.
    bool quitAsked = false;

private:
    void UpdateMainMenuPage();
    void UpdateCloseUpPage();
    void ReturnToMainMenu();
    void WaitToQuit();
};
