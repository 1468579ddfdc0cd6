#include "engine/data/csv_writer.hpp"
#include "tests/support/game_process.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// A data folder the game may not write into (an installed game's shared data, a read-only
// mount) costs only the position log: the game plays and quits as usual, the earlier log stays
// as it was, and one line on stderr says why.

namespace {

namespace fs = std::filesystem;

constexpr const char* kOldLog =
    "PosX,PosY,PosZ,DepthLevel,LogSpawn\nfloat,float,float,float,float\n12.5,7,1,1,0\n";
constexpr const char* kWriteFailure = "could not write";
constexpr const char* kShortPlay = "--start play --headless --uncapped --mute --frames 40";

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(UnwritableData, AFolderTheGameMayNotWriteKeepsTheOldLogByteForByte) {
    // Root writes anywhere: the game then runs as the unprivileged user "nobody".
    std::string launcher;
    if (geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null") != 0) {
            GTEST_SKIP() << "running as root without setpriv to drop the rights";
        }
        launcher = "setpriv --reuid=nobody --regid=nogroup --clear-groups";
    }
    const TempFolder scratch;
    const fs::path log = MirrorDataRoot(scratch.path) / kPlayerPosLogPath;
    WriteFile(log.string(), kOldLog);
    fs::permissions(log.parent_path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read |
                                           fs::perms::others_exec);

    const GameRun run = RunGameThen(kShortPlay, "", scratch, 60, launcher);
    fs::permissions(log.parent_path(), fs::perms::owner_write, fs::perm_options::add);

    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(ReadWholeFile(log), kOldLog);
    EXPECT_EQ(Occurrences(run.errors, kWriteFailure), 1) << run.errors;
    EXPECT_NE(run.errors.find("PlayerPosLog.csv"), std::string::npos) << run.errors;
}

TEST(UnwritableData, ALogPathTakenByAFolderIsLeftAloneAndNamedOnce) {
    const TempFolder scratch;
    const fs::path log = MirrorDataRoot(scratch.path) / kPlayerPosLogPath;
    fs::create_directory(log);

    const GameRun run = RunGame(kShortPlay, scratch);

    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(fs::is_directory(log));
    EXPECT_TRUE(fs::is_empty(log));
    EXPECT_EQ(Occurrences(run.errors, kWriteFailure), 1) << run.errors;
}

} // namespace
