/*
 * Turns the effect list into the flip books to bake by looking up each row's folder in the effect
 * catalogue. Rows and painters are checked against each other: a row without a painter fails the
 * whole list, while a painter without a row only gives a message.
 */
#include "tools/baker/animations/effect_list.hpp"

#include "engine/data/csv_table.hpp"
#include "tools/baker/animations/animation_catalogue.hpp"

#include <cstdint>
#include <iostream>
#include <set>
#include <string>

namespace Baker {
namespace {

constexpr std::int32_t kFolderColumn = 0;
// Line 1 names the columns, line 2 gives their types: row 0 is on line 3.
constexpr std::int32_t kFirstRowLine = 3;

/// Rows as the game counts them, by position: a last row without a newline still counts.
std::int32_t RowsOf(const CsvTable& list) {
    // Without columns the division below would be by zero.
    if (list.columnCount <= 0) {
        return 0;
    }
    const auto cells = static_cast<std::int32_t>(list.cells.size());
    // Rounds up so that a cut-off last row counts: with 3 columns, 7 cells make 3 rows and 6 make
    // 2.
    return (cells + list.columnCount - 1) / list.columnCount;
}

void ReportPaintersNoRowAsksFor(const std::set<std::string>& listed, const std::filesystem::path& listFile) {
    for (const auto& [folder, effect] : EffectCatalogue()) {
        if (!listed.contains(folder)) {
            std::cerr << "quillowby_baker: the effect painter for " << folder << " is named by no row of "
                      << listFile.string() << "; it is not baked\n";
        }
    }
}

} // namespace

std::optional<std::vector<FlipBook>> EffectListFlipBooks(const std::filesystem::path& dataRoot) {
    const std::filesystem::path listFile = dataRoot / kEffectListPath;
    const CsvTable list(listFile);
    const std::int32_t rows = RowsOf(list);
    if (rows == 0) {
        std::cerr << "quillowby_baker: the effect list " << listFile.string() << " is missing or has no rows\n";
        return std::nullopt;
    }
    std::vector<FlipBook> books;
    std::set<std::string> listed;
    // A flag and not an early return, so that one run reports every bad row.
    bool everyRowPainted = true;
    for (std::int32_t row = 0; row < rows; ++row) {
        const std::string& folder = list.Cell(row, kFolderColumn).text;
        listed.insert(folder);
        const auto found = EffectCatalogue().find(folder);
        if (found == EffectCatalogue().end()) {
            std::cerr << "quillowby_baker: " << listFile.string() << ':' << row + kFirstRowLine << ": the folder \""
                      << folder << "\" has no effect painter\n";
            everyRowPainted = false;
            continue;
        }
        // A folder listed twice gives two books, since each row keeps its own place.
        books.push_back(EffectFlipBook(folder, found->second));
    }
    // Runs before the failure return, so both kinds of mismatch are reported together.
    ReportPaintersNoRowAsksFor(listed, listFile);
    if (!everyRowPainted) {
        return std::nullopt;
    }
    return books;
}

} // namespace Baker
