#pragma once

#include "engine/data/csv_cell.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

// A parameter table or resource list loaded from a typed CSV file: line 1 names the columns,
// line 2 gives each column's type word, every further line is a row. Callers pick cells by
// position, never by column name.
class CsvTable final {
public:
    /// Reads the whole file. A missing, unreadable or truncated file gives an empty table
    /// (no cells, `rowCount` 0), silently: missing data files leave the callers' defaults. A
    /// number field without a usable number ("abc", "nan", "inf", "1e39") makes a blank
    /// `kCsvTypeNone` cell, and one line on stderr names the first such field.
    explicit CsvTable(const std::filesystem::path& path);

    /// The cell at row × `columnCount` + column; a blank cell (empty text, value 0) when the
    /// position lies outside the table.
    const CsvCell& Cell(std::int32_t row, std::int32_t column) const;

    /// The cell at a flat position of `cells`; a blank cell when there is none.
    const CsvCell& CellAt(std::size_t index) const;

    /// Every cell in file order, row by row, column by column.
    const std::vector<CsvCell> cells;
    /// One type code per field of the type row, `kCsvTypeNone` for a word not recognised.
    const std::vector<std::int32_t> columnTypes;
    /// Number of fields on the type row, recognised or not.
    const std::int32_t columnCount;
    /// Newlines after the type row: a last line without a newline is read but not counted.
    const std::int32_t rowCount;

private:
    struct Contents;
    static Contents Read(const std::filesystem::path& path);
    explicit CsvTable(Contents contents);
};
