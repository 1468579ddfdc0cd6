#pragma once

#include "app/automation/frame_cost.hpp"
#include "app/automation/launch_options.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace Karst::Input {
class InputDevices;
}
namespace Karst::Platform {
class MessagePump;
}

namespace Automation {

class InputRecorder;
class ScriptInputDevices;
class TraceWriter;

// What the frame loop does for testers and benchmarks around each frame: replaying an
// input script, recording one, writing the trace and screenshots, and stopping after a
// set number of frames. A run without options passes through here untouched.
class RunAutomation final {
public:
    explicit RunAutomation(const LaunchOptions& options);
    ~RunAutomation();
    RunAutomation(const RunAutomation&) = delete;
    RunAutomation& operator=(const RunAutomation&) = delete;

    /// Opens the script, trace and record files; false (reason on stderr) when the run must not start.
    bool Open();
    /// The input script's devices, or null when the real devices are read.
    Karst::Input::InputDevices* ScriptDevices() const;

    /// Before frame `frame` runs: queues the quit message once the frame limit is reached, and the
    /// key presses the script makes at that frame. Returns true when it queued anything, so the
    /// loop hands it to the window before running the frame.
    bool BeforeFrame(int frame, Karst::Platform::MessagePump& pump);
    /// After frame `frame` was presented: trace line, screenshot and recording.
    void AfterFrame(int frame, const std::string& sceneName, const FrameCost& cost);
    /// The run is over: frameCount frames ran; the recording learns whether a quit request ended it.
    void Finish(int frameCount, bool endedByQuitRequest);

private:
    void SaveScreenshots(int frame);

    const LaunchOptions& options;
    std::unique_ptr<ScriptInputDevices> script;
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<TraceWriter> trace;
    int lastAnnouncedFrame = -1;
    bool warnedHeadlessScreenshot = false;
};

} // namespace Automation
