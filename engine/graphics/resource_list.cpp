/*
 * Turns a CSV resource list into name and path pairs, keeping file order and duplicates; LoadList
 * in the resource cache sorts out repeated names.
 */
#include "engine/graphics/resource_list.hpp"

#include "engine/data/csv_table.hpp"

#include <iostream>

namespace Karst::Interface {
namespace {
constexpr std::int32_t kKeyColumn = 0;
constexpr std::int32_t kPathColumn = 1;
} // namespace

std::vector<ResourceListEntry> ReadResourceList(const std::string& csvPath) {
    const CsvTable table(csvPath);
    std::vector<ResourceListEntry> entries;
    for (std::int32_t row = 0; row < table.rowCount; ++row) {
        ResourceListEntry entry{table.Cell(row, kKeyColumn).text, table.Cell(row, kPathColumn).text};
        if (!entry.key.empty() && !entry.path.empty()) {
            // Exactly one cell is filled here; a wholly blank row falls through silently. Rows are
            // reported from 1, so row index 0 prints as row 1.
            entries.push_back(std::move(entry));
        } else if (!entry.key.empty() || !entry.path.empty()) {
            // Loading "" would only make an empty resource under a name nobody asks for.
            std::cerr << "quillowby: resource list " << csvPath << ", row " << row + 1
                      << ": needs a name and a file; row skipped\n";
        }
    }
    return entries;
}

} // namespace Karst::Interface
