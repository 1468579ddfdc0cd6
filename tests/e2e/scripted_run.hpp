#pragma once

#include "spawn_log.hpp"
#include "tests/support/game_process.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// A headless, silent run of the game along an input script, read back from its trace: the way
// most end-to-end tests play.

/// Plays the script file at `scriptPath` from the scene `start` for `frames` frames, the player
/// starting at `spawn` when there is one; the trace, one line per frame.
inline std::vector<std::string> PlayScriptFile(const std::string& start, const std::string& scriptPath,
                                               int frames, const std::optional<Spawn>& spawn = std::nullopt) {
    const TempFolder scratch;
    if (spawn) {
        WriteSpawnLog(MirrorDataRoot(scratch.path), *spawn);
    }
    const GameRun run =
        RunGame("--start " + start + " --headless --uncapped --mute --frames " + std::to_string(frames) +
                    " --input '" + scriptPath + "' --trace '" + scratch.File("trace.jsonl") + "'",
                scratch);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return ReadLines(scratch.File("trace.jsonl"));
}

/// The same with the script given as text.
inline std::vector<std::string> PlayScript(const std::string& start, const std::string& script, int frames,
                                           const std::optional<Spawn>& spawn = std::nullopt) {
    const TempFolder scripts;
    const std::string scriptPath = scripts.File("script.txt");
    WriteFile(scriptPath, script);
    return PlayScriptFile(start, scriptPath, frames, spawn);
}
