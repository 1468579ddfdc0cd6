#pragma once

#include "engine/data/csv_table.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>

// A parameter table (PlayerParam.csv, CameraParam.csv, CharaScale.csv...) read for its numbers:
// the game's tables always hold the cells their readers ask for, but an edited or missing table
// must leave the reader's defaults rather than zeros.
class ParameterTable final {
public:
    /// Reads the table at path; a missing file is an empty table, silently.
    explicit ParameterTable(const std::filesystem::path& path);

    /// The number in cell index; nothing when the file is missing, and nothing with a message
    /// on stderr (once per file and cell, however often it is read) when the cell is missing or
    /// not a finite number.
    std::optional<float> Number(std::size_t index) const;

private:
    std::filesystem::path path;
    bool present = false;
    CsvTable table;
};
