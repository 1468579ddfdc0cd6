#pragma once

// The frame costs a run traced (each line's "ms": update, draw and present), summed up the way
// the frame budget is judged: the typical frame, the slow one in twenty, the slowest.

#include <filesystem>
#include <vector>

struct FrameCostSummary {
    double p50 = 0.0;
    double p95 = 0.0;
    double max = 0.0;
};

/// Every frame's "ms" in a trace file, in frame order.
std::vector<double> ReadTracedFrameCosts(const std::filesystem::path& trace);

/// The summary of costs; all zero when there are none.
FrameCostSummary Summarise(std::vector<double> costs);
