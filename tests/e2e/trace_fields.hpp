#pragma once

#include <regex>
#include <string>

// Reading single fields out of a trace line by name: enough for tests that follow a few numbers.

/// The whole number after "name": in the line; -1 when the line has none.
inline int IntOf(const std::string& line, const std::string& name) {
    const std::regex field("\"" + name + "\":(-?[0-9]+)");
    std::smatch found;
    return std::regex_search(line, found, field) ? std::stoi(found[1]) : -1;
}

/// The number after "name": in the line; 0 when the line has none.
inline float FloatOf(const std::string& line, const std::string& name) {
    const std::regex field("\"" + name + "\":([-0-9.e]+)");
    std::smatch found;
    return std::regex_search(line, found, field) ? std::stof(found[1]) : 0.0f;
}

/// Whether the line holds `part` (a field with its value, such as "\"gameOver\":true").
inline bool Has(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}
