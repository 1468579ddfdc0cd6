#pragma once

#include "tests/support/game_process.hpp"

#include <filesystem>
#include <string>

// The developer position log starts the player where a test wants it, instead of at the start.

/// Where the log starts the player: x, y, level (z follows the level).
struct Spawn {
    float x;
    float y;
    int level;
};

/// Writes the log of the data root so that the next game starts the player at `spawn`.
inline void WriteSpawnLog(const std::filesystem::path& dataRoot, const Spawn& spawn) {
    WriteFile((dataRoot / "Resource/CSV/ParamData/PlayerPosLog.csv").string(),
              "PosX,PosY,PosZ,DepthLevel,LogSpawn\nfloat,float,float,float,float\n" +
                  std::to_string(spawn.x) + "," + std::to_string(spawn.y) + "," +
                  std::to_string(spawn.level) + "," + std::to_string(spawn.level) + ",1\n");
}
