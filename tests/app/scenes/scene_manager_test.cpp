#include "app/scene_manager.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
class LoggingScene;
// Hooks by scene name. They live with the test, not in the scene: a hook that changes the scene
// deletes the scene while it runs.
using UpdateHooks = std::map<std::string, std::function<void(LoggingScene&)>>;

// A scene that writes every call it receives into a shared log; its Update runs its hook so a
// test can make it change the scene the way real scenes do.
class LoggingScene final : public SceneBase {
public:
    LoggingScene(SceneMediator* mediator_, std::string name_, Log& log_, const UpdateHooks& hooks_)
        : SceneBase(mediator_), name(std::move(name_)), log(log_), hooks(hooks_) {}
    ~LoggingScene() override { log.push_back(name + " deleted"); }

    void Init() override { log.push_back(name + " Init"); }
    void Update() override {
        log.push_back(name + " Update");
        if (const auto hook = hooks.find(name); hook != hooks.end()) {
            hook->second(*this);
        }
    }
    void Draw() override { log.push_back(name + " Draw"); }
    void Uninit() override {
        log.push_back(name + " Uninit");
        fades.Release();
    }
    const char* Name() const override { return name.c_str(); }

private:
    std::string name;
    Log& log;
    const UpdateHooks& hooks;
};

class SceneManagerTest : public ::testing::Test {
protected:
    LoggingScene* MakeScene(const std::string& name) { return new LoggingScene(&manager, name, log, hooks); }

    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
    Log log;
    UpdateHooks hooks;
    SceneManager manager;
};

TEST_F(SceneManagerTest, StartInitialisesTheFirstScene) {
    manager.Start(MakeScene("prologue"));
    EXPECT_EQ(log, (Log{"prologue Init"}));
    EXPECT_STREQ(manager.Current()->Name(), "prologue");
}

TEST_F(SceneManagerTest, ChangeEndsAndDeletesTheOldSceneBeforeTheNewOneStarts) {
    manager.Start(MakeScene("title"));
    manager.ChangeScene(MakeScene("load"));
    EXPECT_EQ(log, (Log{"title Init", "title Uninit", "title deleted", "load Init"}));
}

TEST_F(SceneManagerTest, SceneThatChangesFromItsUpdateIsGoneWhenTheCallReturns) {
    LoggingScene* title = MakeScene("title");
    bool deletedBeforeReturn = false;
    hooks["title"] = [&](LoggingScene& self) {
        self.mediator->ChangeScene(MakeScene("load"));
        // Only the shared log may be touched now; the scene itself no longer exists.
        deletedBeforeReturn = std::find(log.begin(), log.end(), "title deleted") != log.end();
    };
    manager.Start(title);
    manager.Update();
    EXPECT_TRUE(deletedBeforeReturn);
    EXPECT_STREQ(manager.Current()->Name(), "load");
}

TEST_F(SceneManagerTest, NewSceneIsDrawnInTheFrameOfTheChangeBeforeItsFirstUpdate) {
    LoggingScene* title = MakeScene("title");
    hooks["title"] = [this](LoggingScene& self) { self.mediator->ChangeScene(MakeScene("load")); };
    manager.Start(title);
    log.clear();

    manager.Update();
    manager.Draw();
    manager.Update();

    EXPECT_EQ(log, (Log{"title Update", "title Uninit", "title deleted", "load Init", "load Draw", "load Update"}));
}

TEST_F(SceneManagerTest, EndingTheManagerEndsTheRunningScene) {
    {
        SceneManager local;
        local.Start(new LoggingScene(&local, "play", log, hooks));
    }
    EXPECT_EQ(log, (Log{"play Init", "play Uninit", "play deleted"}));
}

TEST_F(SceneManagerTest, WithoutASceneUpdateAndDrawDoNothing) {
    manager.Start(nullptr);
    manager.Update();
    manager.Draw();
    EXPECT_EQ(manager.Current(), nullptr);
    EXPECT_TRUE(log.empty());
}

} // namespace
