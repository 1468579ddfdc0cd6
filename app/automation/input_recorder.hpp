#pragma once

#include "app/automation/input_script.hpp"
#include "engine/platform/input_devices.hpp"

#include <filesystem>
#include <fstream>
#include <optional>

// Records a run's input as an input script that replays it: one line per change of what is
// held, and a closing Escape when the run ended by a quit request. Each line reaches the
// disk as soon as it is written, so a run that crashes still leaves the input that led
// there — the recording most worth having.
namespace Automation {

class InputRecorder final {
public:
    /// Creates (or empties) the script file at path; on failure says so on stderr and records nothing.
    explicit InputRecorder(const std::filesystem::path& path);
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Whether the file could be created and every line so far was written.
    bool IsGood() const { return file.good(); }

    /// Notes what is held in frame (after that frame's input update); writes a line when it
    /// differs from the last line, and always for the first frame recorded. Frames must ascend.
    void Record(int frame, const Karst::Input::KeyStateArray& keyState,
                const Karst::Input::JoyState& joyState);

    /// Ends the script after frameCount frames; a run ended by a quit request (Escape, closing
    /// the window) gets "FRAMECOUNT Escape" so that its replay quits at the same point.
    void Finish(int frameCount, bool endedByQuitRequest);

private:
    void WriteLine(const InputScriptLine& line);

    std::filesystem::path path;
    std::ofstream file;
    std::optional<InputScriptLine> lastLine;
    bool finished = false;
};

} // namespace Automation
