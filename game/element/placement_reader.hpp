#pragma once

#include "game/element/placement_rows.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

// Reads a stage's placement files. Bad data never stops a stage: a file that is missing or not
// XML, or lacks its root element, gives no rows; a row that lacks one of its elements is
// skipped; numbers missing from a number list read as 0. Each problem is told once on stderr,
// with the file and the row.

/// Where stage `stageNumber`'s four placement files lie under `dataRoot`.
struct PlacementFilePaths {
    std::filesystem::path objects;
    std::filesystem::path materials;
    std::filesystem::path characters;
    std::filesystem::path checkPoints;
};

/// The paths of stage `stageNumber`'s files; an empty `dataRoot` leaves them relative to the
/// working folder.
PlacementFilePaths PlacementFilesOfStage(std::int32_t stageNumber,
                                         const std::filesystem::path& dataRoot = {});

/// The rows of an object or a material placement file.
std::vector<ObjectPlacementRow> ReadObjectPlacementFile(const std::filesystem::path& file);
/// The rows of a character placement file.
std::vector<CharacterPlacementRow> ReadCharacterPlacementFile(const std::filesystem::path& file);
/// The rows of a check-point placement file.
std::vector<CheckPointPlacementRow> ReadCheckPointPlacementFile(const std::filesystem::path& file);

/// All four files of stage `stageNumber`; every stage's files are read, also tables it never uses.
StagePlacements ReadStagePlacements(std::int32_t stageNumber, const std::filesystem::path& dataRoot = {});
