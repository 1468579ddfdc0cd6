/*
 * Runs the real game headless for two frames and checks that its sound manager exists while it
 * plays, obeys the mute option and is gone afterwards. A game subclass samples the process-wide
 * manager in Init, and the tests compare that sample once Run has returned 0.
 */
#include "app/game_application.hpp"
#include "engine/sound/xaudio_manager.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace {

using Karst::DirectX::Sound::XAudioManager;

/// Notes whether the sound manager was there for the game, and whether it could play.
class SoundWatcher final : public GameApplication {
public:
    using GameApplication::GameApplication;
    void Init() override {
        const XAudioManager* manager = XAudioManager::Instance();
        // Empty means that no manager existed at all, so a missing manager can't pass for an
        // audible or a muted one.
        silentDuringPlay = manager == nullptr ? std::nullopt : std::optional<bool>(manager->IsSilent());
    }
    std::optional<bool> silentDuringPlay;
};

Automation::LaunchOptions HeadlessFrames(bool mute) {
    Automation::LaunchOptions options;
    options.headless = true;
    options.uncapped = true;
    options.frameLimit = 2;
    options.mute = mute;
    return options;
}

TEST(SoundService, TheGameRunsWithASoundManagerThatShutdownReleases) {
    {
        SoundWatcher game(HeadlessFrames(false));
        ASSERT_EQ(game.Run(), 0);
        EXPECT_EQ(game.silentDuringPlay, std::optional<bool>(false));
    }
    EXPECT_EQ(XAudioManager::Instance(), nullptr);
}

TEST(SoundService, TheMuteOptionMakesTheGameSilent) {
    SoundWatcher game(HeadlessFrames(true));
    ASSERT_EQ(game.Run(), 0);
    EXPECT_EQ(game.silentDuringPlay, std::optional<bool>(true));
    // The game object is still alive here, so Run itself must have released the manager, not the
    // game's destructor.
    EXPECT_EQ(XAudioManager::Instance(), nullptr);
}

} // namespace
