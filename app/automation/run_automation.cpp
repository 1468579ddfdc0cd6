/*
 * Carries out the options that automate a run, on either side of each frame. Open creates the
 * script, recorder and trace that the options name, and a null pointer afterwards means that
 * feature is off. BeforeFrame feeds the script's frame number and key presses in, and AfterFrame
 * takes the trace line, the screenshots and the recorded input out. Finish closes the recording
 * with the number of frames that ran.
 */
#include "app/automation/run_automation.hpp"

#include "app/automation/input_recorder.hpp"
#include "app/automation/input_script.hpp"
#include "app/automation/trace_writer.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/input/joypad_manager.hpp"
#include "engine/platform/message_pump.hpp"
#include "engine/platform/png_file.hpp"
#include "engine/platform/render_device.hpp"

#include <iostream>

namespace Automation {

RunAutomation::RunAutomation(const LaunchOptions& options_) : options(options_) {}

RunAutomation::~RunAutomation() = default;

bool RunAutomation::Open() {
    if (!options.inputScriptPath.empty()) {
        std::string error;
        auto parsed = ParseInputScript(options.inputScriptPath, error);
        if (!parsed) {
            std::cerr << "quillowby: " << error << '\n';
            return false;
        }
        // The parsed script moves into the devices, so the optional is spent after this line.
        script = std::make_unique<ScriptInputDevices>(std::move(*parsed));
    }
    if (!options.recordPath.empty()) {
        recorder = std::make_unique<InputRecorder>(options.recordPath);
        if (!recorder->IsGood()) {
            std::cerr << "quillowby: cannot write the input recording " << options.recordPath << '\n';
            return false;
        }
    }
    if (!options.tracePath.empty()) {
        trace = std::make_unique<TraceWriter>(options.tracePath);
        if (!trace->IsGood()) {
            std::cerr << "quillowby: cannot write the trace " << options.tracePath << '\n';
            return false;
        }
    }
    return true;
}

Karst::Input::InputDevices* RunAutomation::ScriptDevices() const { return script.get(); }

bool RunAutomation::BeforeFrame(int frame, Karst::Platform::MessagePump& pump) {
    // The frame loop asks again for the same frame once the queued messages are handled. Answering
    // false the second time lets the frame run; without this the same keys would be posted
    // forever.
    if (frame == lastAnnouncedFrame) {
        return false;
    }
    lastAnnouncedFrame = frame;
    // With a limit of 3, frames 0, 1 and 2 run and the quit is queued before frame 3.
    if (options.frameLimit && frame >= *options.frameLimit) {
        pump.PostQuit();
        return true;
    }
    if (script == nullptr) {
        return false;
    }
    // The script's devices must stand at this frame before the game reads them in its update.
    script->SetFrame(frame);
    const auto pressed = script->KeysPressedAt(frame);
    for (const int keyCode : pressed) {
        pump.PostKeyDown(keyCode);
    }
    return !pressed.empty();
}

void RunAutomation::AfterFrame(int frame, const std::string& sceneName, const FrameCost& cost) {
    if (trace != nullptr) {
        trace->WriteFrame(frame, sceneName, cost);
    }
    SaveScreenshots(frame);
    // The recorder gets the states the game has just used, so this belongs after the frame and
    // before the next input update.
    if (const auto* joypad = Karst::DirectX::Input::JoypadManager::Instance(); recorder != nullptr && joypad != nullptr) {
        recorder->Record(frame, joypad->GetKeyState(), joypad->GetJoyState());
    }
}

void RunAutomation::Finish(int frameCount, bool endedByQuitRequest) {
    if (recorder != nullptr) {
        recorder->Finish(frameCount, endedByQuitRequest);
    }
}

void RunAutomation::SaveScreenshots(int frame) {
    // Every request is looked at, so one frame may be saved under several paths.
    for (const ScreenshotRequest& request : options.screenshots) {
        if (request.frame != frame) {
            continue;
        }
        Karst::Platform::Image image;
        const Karst::Platform::RenderDevice* device = Karst::DirectX::Manager::context.device;
        if (device != nullptr && device->ReadBackBuffer(image)) {
            Karst::Platform::SavePng(image, request.path);
        } else if (!warnedHeadlessScreenshot) {
            std::cerr << "quillowby: a headless run draws nothing, so --screenshot saves nothing\n";
            warnedHeadlessScreenshot = true;
        }
    }
}

} // namespace Automation
