#include "engine/data/csv_writer.hpp"

#include <fstream>
#include <iostream>
#include <locale>
#include <sstream>
#include <string_view>
#include <system_error>

namespace {

constexpr char kSeparator = ',';
constexpr const char* kTemporarySuffix = ".tmp";

std::string_view TypeWordOf(std::int32_t type) {
    if (type == kCsvTypeFloat) {
        return kCsvFloatTypeWord;
    }
    return type == kCsvTypeString ? kCsvStringTypeWord : "";
}

// Numbers take the stream's default form: up to 6 significant digits, fixed or exponent.
void WriteCell(std::ostream& text, const CsvCell& cell, std::int32_t columnType) {
    if (columnType == kCsvTypeFloat) {
        text << cell.value;
    } else if (columnType == kCsvTypeString) {
        text << cell.text;
    }
}

/// One line with a field per column, such as the names line or the type line.
template <typename FieldOf>
void WriteColumnLine(std::ostream& text, const std::vector<CsvColumn>& columns, FieldOf fieldOf) {
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (column > 0) {
            text << kSeparator;
        }
        text << fieldOf(columns[column]);
    }
    text << kCsvNewline;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    return !file.fail();
}

} // namespace

void CsvWriter::AddColumn(const CsvColumn& column) {
    columns.push_back(column);
}

void CsvWriter::AddCell(const CsvCell& cell) {
    pendingCells.push_back(cell);
}

void CsvWriter::CommitRow() {
    cells.insert(cells.end(), pendingCells.begin(), pendingCells.end());
    pendingCells.clear();
}

bool CsvWriter::Save(const std::filesystem::path& path) const {
    std::filesystem::path temporaryPath = path;
    temporaryPath += kTemporarySuffix;
    std::error_code error;
    if (WriteFile(temporaryPath, Format())) {
        std::filesystem::rename(temporaryPath, path, error);
        if (!error) {
            return true;
        }
    }
    std::filesystem::remove(temporaryPath, error);
    std::cerr << "CSV writer: could not write " << path << "; the previous file is kept\n";
    return false;
}

std::string CsvWriter::Format() const {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    WriteColumnLine(text, columns, [](const CsvColumn& column) { return column.name; });
    WriteColumnLine(text, columns,
                    [](const CsvColumn& column) { return std::string(TypeWordOf(column.type)); });
    // Without columns the cells have no place in a row.
    for (std::size_t index = 0; !columns.empty() && index < cells.size(); ++index) {
        const std::size_t column = index % columns.size();
        WriteCell(text, cells[index], columns[column].type);
        // A short last row still ends its line, so the file keeps one row per line.
        const bool rowEnds = column + 1 == columns.size() || index + 1 == cells.size();
        text << (rowEnds ? kCsvNewline : kSeparator);
    }
    return text.str();
}
