#pragma once

#include <regex>
#include <string>
#include <vector>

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

/// The line without what the machine measures rather than the game decides: the frame costs
/// ("ms", "updateMs") are wall-clock times and the resident memory ("rssKb") is the allocator's
/// business. Two runs of the same script and seed give the same lines once these are gone.
inline std::string WithoutMeasurements(const std::string& line) {
    static const std::regex measured(R"re(,?"(ms|updateMs|rssKb)":[^,}]*)re");
    return std::regex_replace(line, measured, "");
}

/// Whether the line holds `part` (a field with its value, such as "\"gameOver\":true").
inline bool Has(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}

/// The scene of every traced frame, in order, without repeats.
inline std::vector<std::string> ScenesInOrder(const std::vector<std::string>& lines) {
    const std::string field = "\"scene\":\"";
    std::vector<std::string> scenes;
    for (const std::string& line : lines) {
        const std::string::size_type start = line.find(field);
        if (start == std::string::npos) {
            continue;
        }
        const std::string::size_type nameStart = start + field.size();
        const std::string name = line.substr(nameStart, line.find('"', nameStart) - nameStart);
        if (scenes.empty() || scenes.back() != name) {
            scenes.push_back(name);
        }
    }
    return scenes;
}
