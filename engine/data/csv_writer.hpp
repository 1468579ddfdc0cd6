#pragma once

#include "engine/data/csv_cell.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes a typed CSV file that CsvTable reads back; the game keeps the player's position log
// with it so that a developer can restart from the logged place.

/// Where the player's position is logged at every stage end.
inline constexpr const char* kPlayerPosLogPath = "Resource/CSV/ParamData/PlayerPosLog.csv";

/// One column of the file: its type code (`kCsvTypeString` or `kCsvTypeFloat`) and its name.
struct CsvColumn {
    std::int32_t type = kCsvTypeString;
    std::string name;
};

class CsvWriter final {
public:
    /// Appends a column; the columns' order is the order of the cells in every row.
    void AddColumn(const CsvColumn& column);
    /// Adds a cell to the row being built; it is written only once the row is committed.
    void AddCell(const CsvCell& cell);
    /// Ends the row being built: its cells join the file's cells in the order they were added.
    void CommitRow();
    /// Writes the names line, the type line and the committed cells, replacing the file. The text
    /// goes to a fresh temporary file of its own in the same folder (never through an existing
    /// file or link) and is renamed over the file only once all of it is written, so a failure
    /// leaves the previous file as it was. A number that is not finite is never written: the
    /// previous file stays. Returns false (and says why in one line on stderr) on failure.
    bool Save(const std::filesystem::path& path = kPlayerPosLogPath) const;

private:
    std::string Format() const;
    bool HoldsNonFiniteNumber() const;

    std::vector<CsvCell> cells;
    std::vector<CsvCell> pendingCells;
    std::vector<CsvColumn> columns;
};
