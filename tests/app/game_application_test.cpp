/*
 * Runs whole headless games of a set number of frames and checks what the frame loop does around
 * the hooks a game overrides. Small GameApplication subclasses record what happens inside Init,
 * Update, Draw and Uninit, and each test compares the record once Run has returned. Between them
 * the tests fix the order of the hooks, the lifetime of the engine's services, the camera's place
 * in a frame, and the way a scene's quit request ends the loop. The frame limit in the launch
 * options ends a run unless a quit request comes sooner.
 */
#include "app/game_application.hpp"
#include "app/scene_manager.hpp"
#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/input/joypad_manager.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/mouse.hpp"
#include "engine/media/dsf_movie.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Notes every call the frame loop makes into the game, and which services it could reach then.
class LoggingGame final : public GameApplication {
public:
    using GameApplication::GameApplication;

    void Init() override { Note("Init"); }
    void Update() override { Note("Update"); }
    void Draw() override { Note("Draw"); }
    void Uninit() override { Note("Uninit"); }

    std::vector<std::string> calls;
    // Starts true and can only turn false: Note joins each new check to the old value with &&, so
    // one hook that misses a service fails the whole run.
    bool servicesAlwaysReachable = true;

private:
    // Runs inside the hook itself, so it sees the services as the game would at that moment, Init
    // and Uninit included.
    void Note(const std::string& call) {
        calls.push_back(call);
        servicesAlwaysReachable = servicesAlwaysReachable && Karst::DirectX::Input::Mouse::Instance() != nullptr &&
                                  Karst::DirectX::Input::Keyboard::Instance() != nullptr &&
                                  Karst::DirectX::Input::JoypadManager::Instance() != nullptr &&
                                  Karst::DirectX::Camera::Manager::Instance() != nullptr &&
                                  Karst::DirectX::Movie::cDSFMovie::Instance() != nullptr &&
                                  Karst::DirectX::Manager::Instance() != nullptr && device != nullptr;
    }
};

// With a limit of 0 the loop runs no frame, yet the game still starts and shuts down.
Automation::LaunchOptions HeadlessFrames(int frames) {
    Automation::LaunchOptions options;
    options.headless = true;
    options.uncapped = true;
    options.frameLimit = frames;
    return options;
}

TEST(GameApplication, RunsInitThenUpdateAndDrawOncePerFrameThenUninitWithEveryServiceAlive) {
    LoggingGame game(HeadlessFrames(3));
    EXPECT_EQ(game.Run(), 0);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"Init", "Update", "Draw", "Update", "Draw", "Update", "Draw",
                                                     "Uninit"}));
    EXPECT_TRUE(game.servicesAlwaysReachable);
}

TEST(GameApplication, ShutdownReleasesEveryService) {
    {
        // The inner block destroys the game before the checks below, so they cover Run and the
        // destructor together, not Run alone.
        LoggingGame game(HeadlessFrames(1));
        ASSERT_EQ(game.Run(), 0);
    }
    EXPECT_EQ(Karst::DirectX::Input::Mouse::Instance(), nullptr);
    EXPECT_EQ(Karst::DirectX::Input::Keyboard::Instance(), nullptr);
    EXPECT_EQ(Karst::DirectX::Input::JoypadManager::Instance(), nullptr);
    EXPECT_EQ(Karst::DirectX::Camera::Manager::Instance(), nullptr);
    EXPECT_EQ(Karst::DirectX::Movie::cDSFMovie::Instance(), nullptr);
    EXPECT_EQ(Karst::DirectX::Manager::Instance(), nullptr);
    EXPECT_EQ(Karst::DirectX::Manager::context.device, nullptr);
}

// The shake counter shows the order within a frame. Init asks for 2 frames of shake; the camera's
// update takes one before the game's first Update, which therefore reads 1, then 0, and the
// counter stays at 0. Were the game updated first, it would read 2, 1, 0.
TEST(GameApplication, TheCameraIsUpdatedBeforeTheGameInEveryFrame) {
    class CameraWatcher final : public GameApplication {
    public:
        using GameApplication::GameApplication;
        void Init() override { Karst::DirectX::Camera::Manager::Instance()->AddShake(2, 1.0f, {1, 0, 0}); }
        void Update() override { shakeLeft.push_back(Karst::DirectX::Camera::Manager::Instance()->shakeFrames); }
        std::vector<int> shakeLeft;
    };
    CameraWatcher game(HeadlessFrames(3));
    ASSERT_EQ(game.Run(), 0);
    EXPECT_EQ(game.shakeLeft, (std::vector<int>{1, 0, 0}));
}

TEST(GameApplication, AScenesQuitRequestEndsTheGameAfterThatFrameThroughTheNormalShutdown) {
    // Asks to end the game in its second frame, as the title's exit plate does.
    class QuittingScene final : public SceneBase {
    public:
        QuittingScene(SceneMediator* mediator_, std::vector<std::string>& calls_)
            : SceneBase(mediator_), calls(calls_) {}
        void Init() override {}
        void Update() override {
            calls.push_back("scene Update");
            if (++frameCounter == 2) {
                mediator->RequestQuit();
            }
        }
        void Draw() override {}
        void Uninit() override { calls.push_back("scene Uninit"); }
        const char* Name() const override { return "QuittingScene"; }

    private:
        std::vector<std::string>& calls;
    };
    class SceneGame final : public GameApplication {
    public:
        using GameApplication::GameApplication;
        // The scene takes the address of the manager as its mediator, so its RequestQuit reaches
        // the manager this game owns.
        void Init() override { scenes.Start(new QuittingScene(&scenes, calls)); }
        void Update() override { scenes.Update(); }
        void Uninit() override { scenes.End(); }
        // Declared before scenes and so destroyed after it: the scene keeps a reference to this
        // list.
        std::vector<std::string> calls;
        SceneManager scenes;
    };
    // Ten frames are allowed, so a run that stops after two updates was ended by the request and
    // not by the limit.
    SceneGame game(HeadlessFrames(10));
    EXPECT_EQ(game.Run(), 0);
    // The closing "scene Uninit" comes from scenes.End() in the game's Uninit, which shows that a
    // quit still passes through the normal shutdown, and that the scene is closed once.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"scene Update", "scene Update", "scene Uninit"}));
}

TEST(GameApplication, ZeroFramesStillStartsAndShutsDownInOrder) {
    LoggingGame game(HeadlessFrames(0));
    EXPECT_EQ(game.Run(), 0);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"Init", "Uninit"}));
}

} // namespace
