#pragma once

#include "app/automation/frame_cost.hpp"

#include <filesystem>
#include <fstream>
#include <string>

// The trace of a run: one JSON line per frame with the frame number, the scene, the whole
// game state, the running stage's element counts, the frame's cost, the assistant's remark and,
// once a second, the game's resident memory, so a test can assert on what a run did. Everything
// a frame reports is gathered here and nowhere else.
namespace Automation {

class TraceWriter final {
public:
    /// Creates (or empties) the trace file.
    explicit TraceWriter(const std::filesystem::path& path);

    /// Whether the file could be created and every line so far was written.
    bool IsGood() const { return file.good(); }
    /// Writes frame's line; sceneName empty means no scene. The line reaches the disk at once,
    /// so a run that crashes still leaves its trace up to the crash.
    void WriteFrame(int frame, const std::string& sceneName, const FrameCost& cost);

private:
    std::ofstream file;
};

} // namespace Automation
