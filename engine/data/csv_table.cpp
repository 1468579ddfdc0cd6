#include "engine/data/csv_table.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

struct CsvTable::Contents {
    std::vector<CsvCell> cells;
    std::vector<std::int32_t> columnTypes;
    std::int32_t columnCount = 0;
    std::int32_t rowCount = 0;
};

namespace {

constexpr char kCarriageReturn = '\r';
// A field ends at the separator or at the end of its line.
constexpr std::string_view kFieldEnds = ",\n";
// Enough to recognise a mistyped word; keeps the line short when line 2 is garbage.
constexpr std::size_t kMaxQuotedWordLength = 40;

const CsvCell kBlankCell{};

enum class FieldEnd { Separator, Newline, EndOfFile };

struct Field {
    std::string text;
    FieldEnd end = FieldEnd::EndOfFile;
};

// Steps through a file's text the way the table format reads it, field by field.
class CsvCursor final {
public:
    explicit CsvCursor(std::string_view fileText) : text(fileText) {}

    bool AtEnd() const { return position >= text.size(); }
    bool AtNewline() const { return !AtEnd() && text[position] == kCsvNewline; }
    void SkipNewline() { ++position; }

    /// Moves past the next newline; false when the text ends first.
    bool SkipLine() {
        const std::size_t newline = text.find(kCsvNewline, position);
        position = newline == std::string_view::npos ? text.size() : newline + 1;
        return newline != std::string_view::npos;
    }

    /// Skips blanks before a field; a newline is no blank, it ends a row.
    void SkipBlanks() {
        while (!AtEnd() && !AtNewline() && std::isspace(static_cast<unsigned char>(text[position])) != 0) {
            ++position;
        }
    }

    /// Reads one field; a separator that ends it is consumed, a newline is left for the caller.
    Field ReadField() {
        // The first character always belongs to the field, even a separator, so the format has
        // no empty fields: "1,,2" reads as "1" and ",2".
        const std::size_t start = position;
        const std::size_t end = std::min(text.find_first_of(kFieldEnds, start + 1), text.size());
        position = end;
        Field field{std::string(text.substr(start, end - start)), FieldEnd::EndOfFile};
        if (AtNewline()) {
            field.end = FieldEnd::Newline;
        } else if (!AtEnd()) {
            field.end = FieldEnd::Separator;
            ++position;
        }
        return field;
    }

private:
    std::string_view text;
    std::size_t position = 0;
};

// Parses numbers as stream extraction does: sign, digits, point, exponent, stopping at the first
// character that is not part of the number. Nothing when the text does not start with a number
// ("abc", "nan", "inf") or the number does not fit a float ("1e39").
class FloatParser final {
public:
    FloatParser() { stream.imbue(std::locale::classic()); }

    std::optional<float> Parse(const std::string& text) {
        stream.clear();
        stream.str(text);
        float value = 0.0f;
        stream >> value;
        if (stream.fail() || !std::isfinite(value)) {
            return std::nullopt;
        }
        return value;
    }

private:
    std::istringstream stream;
};

std::int32_t ClampToInt32(std::size_t count) {
    return static_cast<std::int32_t>(std::min<std::size_t>(count, std::numeric_limits<std::int32_t>::max()));
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path) {
    // Only plain files: a pipe or a device could block the read or never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Files saved on Windows end their lines with CR LF. Dropping the CR of a line end, as a
// text-mode read there does, keeps it out of the last field of every line.
std::string DropLineEndCarriageReturns(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool endsLine = i + 1 == text.size() || text[i + 1] == kCsvNewline;
        if (text[i] != kCarriageReturn || !endsLine) {
            result.push_back(text[i]);
        }
    }
    return result;
}

std::int32_t TypeCodeOf(std::string_view word) {
    if (word == kCsvStringTypeWord) {
        return kCsvTypeString;
    }
    if (word == kCsvFloatTypeWord) {
        return kCsvTypeFloat;
    }
    return kCsvTypeNone;
}

/// The words of the type row; nothing when the text ends before the row does.
std::optional<std::vector<std::string>> ReadTypeWords(CsvCursor& cursor) {
    std::vector<std::string> words;
    while (true) {
        cursor.SkipBlanks();
        if (cursor.AtEnd()) {
            return std::nullopt;
        }
        if (cursor.AtNewline()) {
            cursor.SkipNewline();
            return words;
        }
        Field field = cursor.ReadField();
        words.push_back(std::move(field.text));
        if (field.end == FieldEnd::Newline) {
            cursor.SkipNewline();
            return words;
        }
        if (field.end == FieldEnd::EndOfFile) {
            return std::nullopt;
        }
    }
}

std::string Printable(std::string_view word) {
    std::string result;
    for (const char character : word.substr(0, kMaxQuotedWordLength)) {
        const bool visible = character >= ' ' && character <= '~';
        result.push_back(visible ? character : '?');
    }
    if (word.size() > kMaxQuotedWordLength) {
        result += "...";
    }
    return result;
}

void ReportUnknownTypeWords(const std::filesystem::path& path, const std::vector<std::string>& words) {
    std::string unknown;
    for (std::size_t column = 0; column < words.size(); ++column) {
        if (TypeCodeOf(words[column]) == kCsvTypeNone) {
            unknown += unknown.empty() ? "" : ", ";
            unknown += "column " + std::to_string(column + 1) + " has unknown type \"" +
                       Printable(words[column]) + "\"";
        }
    }
    if (!unknown.empty()) {
        std::cerr << "CSV table " << path << ": " << unknown
                  << " (types are \"string\" or \"float\"); such columns read as blank cells\n";
    }
}

// Data rows start on the third line of the file.
constexpr std::size_t kFirstDataLine = 3;

/// Number fields that held no usable number: the first is named, the rest only counted, so a
/// file full of them still makes one line.
struct BadNumbers {
    std::size_t count = 0;
    std::size_t line = 0;
    std::size_t column = 0;
    std::string quotedText;

    void Add(std::size_t dataRow, std::size_t columnIndex, std::string_view text) {
        if (count++ == 0) {
            line = kFirstDataLine + dataRow;
            column = columnIndex + 1;
            quotedText = Printable(text);
        }
    }

    void Report(const std::filesystem::path& path) const {
        if (count == 0) {
            return;
        }
        std::cerr << "CSV table " << path << ": line " << line << ", column " << column << ": \""
                  << quotedText << "\" is not a number";
        if (count > 1) {
            std::cerr << " (nor are " << count - 1 << " more cells)";
        }
        std::cerr << "; such cells read as blank\n";
    }
};

/// Where the cells are read: the row and column of the field being read, for the reports.
struct CellPlace {
    std::size_t dataRow = 0;
    std::size_t column = 0;
};

/// The cell a field makes in a column of the given type. A column whose type word was not
/// recognised keeps a blank cell, so the cells after it stay at their row x column places; so
/// does a number field without a usable number.
CsvCell MakeCell(Field& field, std::int32_t type, FloatParser& parser, CellPlace place, BadNumbers& bad) {
    if (type == kCsvTypeString) {
        return CsvCell{std::move(field.text), 0.0f, kCsvTypeString};
    }
    if (type == kCsvTypeFloat) {
        if (const std::optional<float> value = parser.Parse(field.text)) {
            return CsvCell{std::string(), *value, kCsvTypeFloat};
        }
        bad.Add(place.dataRow, place.column, field.text);
    }
    return CsvCell{std::string(), 0.0f, kCsvTypeNone};
}

/// Reads the data rows into cells; returns the number of newlines seen.
std::size_t ReadDataRows(CsvCursor& cursor, const std::vector<std::int32_t>& columnTypes,
                         std::vector<CsvCell>& cells, BadNumbers& bad) {
    FloatParser parser;
    std::size_t newlines = 0;
    std::size_t column = 0;
    while (true) {
        cursor.SkipBlanks();
        if (cursor.AtEnd()) {
            return newlines;
        }
        if (cursor.AtNewline()) {
            cursor.SkipNewline();
            ++newlines;
            column = 0;
            continue;
        }
        Field field = cursor.ReadField();
        // Fields beyond the type row's columns have no place in the table.
        if (column < columnTypes.size()) {
            cells.push_back(MakeCell(field, columnTypes[column], parser, CellPlace{newlines, column}, bad));
        }
        if (field.end == FieldEnd::EndOfFile) {
            return newlines;
        }
        ++column;
    }
}

} // namespace

CsvTable::CsvTable(const std::filesystem::path& path) : CsvTable(Read(path)) {}

CsvTable::CsvTable(Contents contents)
    : cells(std::move(contents.cells)), columnTypes(std::move(contents.columnTypes)),
      columnCount(contents.columnCount), rowCount(contents.rowCount) {}

CsvTable::Contents CsvTable::Read(const std::filesystem::path& path) {
    const std::optional<std::string> fileText = ReadFileText(path);
    if (!fileText) {
        return {};
    }
    const std::string text = DropLineEndCarriageReturns(*fileText);
    CsvCursor cursor(text);
    if (!cursor.SkipLine()) {
        return {};
    }
    const std::optional<std::vector<std::string>> typeWords = ReadTypeWords(cursor);
    if (!typeWords) {
        return {};
    }
    ReportUnknownTypeWords(path, *typeWords);

    Contents contents;
    std::ranges::transform(*typeWords, std::back_inserter(contents.columnTypes), TypeCodeOf);
    contents.columnCount = ClampToInt32(typeWords->size());
    BadNumbers bad;
    contents.rowCount = ClampToInt32(ReadDataRows(cursor, contents.columnTypes, contents.cells, bad));
    bad.Report(path);
    return contents;
}

const CsvCell& CsvTable::Cell(std::int32_t row, std::int32_t column) const {
    if (row < 0 || column < 0 || column >= columnCount) {
        return kBlankCell;
    }
    return CellAt(static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount) +
                  static_cast<std::size_t>(column));
}

const CsvCell& CsvTable::CellAt(std::size_t index) const {
    return index < cells.size() ? cells[index] : kBlankCell;
}
