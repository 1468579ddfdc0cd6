// Typed CSV tables as every table reader sees them: the parameter tables, the resource lists and
// the raw cells, each asked for more rows and columns than the file holds.
#include "dropped_messages.hpp"
#include "engine/data/csv_table.hpp"
#include "engine/data/parameter_table.hpp"
#include "engine/graphics/resource_list.hpp"
#include "fuzz_input_file.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// Readers ask for cells a little past what a table holds; the accessors must answer blank.
constexpr std::int32_t kReachBeyond = 2;

/// Every cell by its row and column, and the places just outside the table on each side.
void AskEveryPlace(const CsvTable& table) {
    const std::int32_t columns = std::max(table.columnCount, 1);
    for (std::size_t index = 0; index < table.cells.size(); ++index) {
        const auto row = static_cast<std::int32_t>(index / static_cast<std::size_t>(columns));
        const auto column = static_cast<std::int32_t>(index % static_cast<std::size_t>(columns));
        static_cast<void>(table.Cell(row, column));
    }
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    for (const std::int32_t row : {-1, table.rowCount, table.rowCount + kReachBeyond, kLargest}) {
        for (const std::int32_t column : {-1, 0, table.columnCount, kLargest}) {
            static_cast<void>(table.Cell(row, column));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzInputFile input("Table.csv");
    const std::filesystem::path& path = input.Write(data, size);

    const CsvTable table(path);
    AskEveryPlace(table);
    const ParameterTable parameters(path);
    for (std::size_t index = 0; index < table.cells.size() + kReachBeyond; ++index) {
        static_cast<void>(parameters.Number(index));
    }
    static_cast<void>(Karst::Interface::ReadResourceList(path.string()));
    return 0;
}
