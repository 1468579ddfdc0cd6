/*
 * Fetches one finite number from a table file, building the table anew on each call, and returns
 * nothing on failure so that the caller keeps its default.
 */
#include "game/data/parameter_cell.hpp"

#include "game/data/csv_table.hpp"

#include <cmath>
#include <iostream>

std::optional<float> ReadParameterCell(const std::filesystem::path& path, std::size_t index) {
    // With an error code the check does not throw; a path that cannot be queried counts as absent.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return std::nullopt;
    }
    const CsvTable table(path);
    const CsvCell& cell = table.CellAt(index);
    if (index >= table.cells.size() || cell.type != kCsvTypeFloat || !std::isfinite(cell.value)) {
        std::cerr << "quillowby: " << path.string() << ": cell " << index
                  << " is missing or not a number; its default stays\n";
        return std::nullopt;
    }
    return cell.value;
}
