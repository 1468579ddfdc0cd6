#include "engine/data/csv_writer.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <locale>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kSeparator = ',';
// Appended to the file's name; mkstemp replaces the X's with a name no other file has.
constexpr const char* kTemporarySuffix = ".tmp.XXXXXX";
// mkstemp makes the file private; the log is a developer's file like the other tables.
constexpr mode_t kFileMode = 0644;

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

bool WriteAll(int file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(file, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

/// Writes text to a new file of its own next to path, then renames it over path. mkstemp
/// creates the file exclusively, so a file or link left under a temporary name is never written
/// through, and rename replaces a link at path rather than its target. Returns why it failed,
/// or an empty text when it did not.
std::string ReplaceFile(const std::filesystem::path& path, const std::string& text) {
    std::string temporaryName = path.string() + kTemporarySuffix;
    const int file = ::mkstemp(temporaryName.data());
    if (file < 0) {
        return std::strerror(errno);
    }
    std::string reason;
    if (!WriteAll(file, text) || ::fchmod(file, kFileMode) != 0 || ::fsync(file) != 0) {
        reason = std::strerror(errno);
    }
    if (::close(file) != 0 && reason.empty()) {
        reason = std::strerror(errno);
    }
    if (reason.empty() && std::rename(temporaryName.c_str(), path.c_str()) != 0) {
        reason = std::strerror(errno);
    }
    if (!reason.empty()) {
        ::unlink(temporaryName.c_str());
    }
    return reason;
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
    // A file holding "nan" or "inf" would be refused when read back, and the place it replaced
    // would be lost.
    if (HoldsNonFiniteNumber()) {
        std::cerr << "CSV writer: not writing " << path
                  << ": a number is not finite; the previous file is kept\n";
        return false;
    }
    const std::string reason = ReplaceFile(path, Format());
    if (reason.empty()) {
        return true;
    }
    std::cerr << "CSV writer: could not write " << path << " (" << reason << "); the previous file is kept\n";
    return false;
}

bool CsvWriter::HoldsNonFiniteNumber() const {
    for (std::size_t index = 0; !columns.empty() && index < cells.size(); ++index) {
        const bool numberColumn = columns[index % columns.size()].type == kCsvTypeFloat;
        if (numberColumn && !std::isfinite(cells[index].value)) {
            return true;
        }
    }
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
