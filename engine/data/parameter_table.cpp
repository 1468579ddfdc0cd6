/*
 * Parses the table and looks for its file once, at construction; each read then tests one cell and
 * gives its value or nothing. Failed cells go through a set that lasts for the whole process, so
 * two tables over one path still print one message per cell.
 */
#include "engine/data/parameter_table.hpp"

#include <cmath>
#include <iostream>
#include <set>
#include <string>
#include <system_error>
#include <utility>

namespace {

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload turns a failed query into false instead of an exception.
    return std::filesystem::exists(path, error);
}

/// Some tables are read by many objects, or every frame while a developer key is held.
void ReportOnce(const std::filesystem::path& path, std::size_t index) {
    static std::set<std::pair<std::string, std::size_t>> reported;
    if (reported.emplace(path.string(), index).second) {
        std::cerr << "quillowby: " << path.string() << ": cell " << index
                  << " is missing or not a number; its default stays\n";
    }
}

} // namespace

ParameterTable::ParameterTable(const std::filesystem::path& path_)
    : path(path_), present(Exists(path_)), table(path_) {}

std::optional<float> ParameterTable::Number(std::size_t index) const {
    if (!present) {
        return std::nullopt;
    }
    const CsvCell& cell = table.CellAt(index);
    // The index is tested first, so whatever CellAt gives past the end is not used: with 10 cells,
    // index 10 is reported and yields nothing.
    if (index >= table.cells.size() || cell.type != kCsvTypeFloat || !std::isfinite(cell.value)) {
        ReportOnce(path, index);
        return std::nullopt;
    }
    return cell.value;
}
