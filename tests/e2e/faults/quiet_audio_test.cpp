#include "tests/support/game_process.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

// On a machine without a sound card the game says in one line that it runs silent; the audio
// libraries' own probe messages (ALSA lists every device it failed to find) stay out of stderr.

namespace {

TEST(QuietAudio, WithoutASoundCardOnlyOurOwnLineReachesStderr) {
    const TempFolder scratch;
    // Forces the ALSA back end, which on a machine with no card fails to open and would talk.
    const GameRun run = RunGameThen("--start title --headless --uncapped --frames 5", "", scratch, 60,
                                    "env ALSOFT_DRIVERS=alsa");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    if (run.errors.find("runs silent") == std::string::npos) {
        GTEST_SKIP() << "this machine has a working sound device";
    }
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_EQ(run.errors.find("ALSA"), std::string::npos) << run.errors;
}

} // namespace
