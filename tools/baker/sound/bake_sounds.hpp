#pragma once

#include <filesystem>

// The baker's sound step: reads the game's sound list and writes every WAV file it names,
// music and effects, synthesised from the recipes of this folder.
namespace Baker::Sound {

/// Writes every WAV file the sound list names under dataRoot; false on an I/O error (message on stderr).
bool BakeSounds(const std::filesystem::path& dataRoot);

} // namespace Baker::Sound
