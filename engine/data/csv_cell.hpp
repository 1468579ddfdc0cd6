#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One field of a parameter or resource table: text for a text column, a number for a number column.

/// Type code of a text column ("string" on the type row).
inline constexpr std::int32_t kCsvTypeString = 0;
/// Type code of a number column ("float" on the type row).
inline constexpr std::int32_t kCsvTypeFloat = 1;
/// The type row's words for the two column types.
inline constexpr std::string_view kCsvStringTypeWord = "string";
inline constexpr std::string_view kCsvFloatTypeWord = "float";
/// Rows end at a line feed; a carriage return before it belongs to no field.
inline constexpr char kCsvNewline = '\n';
/// Type code of a column whose type word is neither of the two, whose fields make blank cells;
/// also of a blank cell left where a number column's field holds no usable number, so that
/// callers with a default of their own can tell it from a real 0.
inline constexpr std::int32_t kCsvTypeNone = -1;

/// A typed field: a text cell has `value` 0, a number cell has empty `text`.
struct CsvCell {
    std::string text;
    float value = 0.0f;
    std::int32_t type = kCsvTypeString;

    friend bool operator==(const CsvCell&, const CsvCell&) = default;
};
