#pragma once

#include "engine/data/csv_cell.hpp"

#include <string>

// Cells as the reader makes them, for comparing tables in tests.
inline CsvCell Text(const std::string& text) {
    return CsvCell{text, 0.0f, kCsvTypeString};
}

inline CsvCell Number(float value) {
    return CsvCell{"", value, kCsvTypeFloat};
}
