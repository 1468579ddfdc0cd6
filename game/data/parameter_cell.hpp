#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

// One number from a parameter table (PlayerParam.csv, CameraParam.csv, CharaScale.csv...):
// the game's tables always hold the cells their readers ask for, but an edited or missing
// table must leave the reader's default rather than a zero.

/// The number in cell index of the table at path; nothing when the file does not exist, and
/// nothing with a message on stderr when the cell is missing or not a finite number.
std::optional<float> ReadParameterCell(const std::filesystem::path& path, std::size_t index);
