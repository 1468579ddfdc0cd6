/*
 * Turns a frame trace into three figures: one function scans the file line by line for costs, the
 * other sorts its own copy and picks percentiles by nearest rank.
 */
#include "frame_costs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

std::vector<double> ReadTracedFrameCosts(const std::filesystem::path& trace) {
    static constexpr std::string_view kField = "\"ms\":";
    std::vector<double> costs;
    std::ifstream file(trace);
    std::string line;
    while (std::getline(file, line)) {
        const auto found = line.find(kField);
        if (found != std::string::npos) {
            costs.push_back(std::strtod(line.c_str() + found + kField.size(), nullptr));
        }
    }
    return costs;
}

FrameCostSummary Summarise(std::vector<double> costs) {
    if (costs.empty()) {
        return {};
    }
    std::sort(costs.begin(), costs.end());
    const auto at = [&](double share) {
        // Of 10 costs, a share of 0.95 gives ceil(9.5) - 1 = 9, the index of the tenth smallest.
        const auto index = static_cast<std::size_t>(std::ceil(share * static_cast<double>(costs.size()))) - 1;
        return costs[std::min(index, costs.size() - 1)];
    };
    return {at(0.50), at(0.95), costs.back()};
}
