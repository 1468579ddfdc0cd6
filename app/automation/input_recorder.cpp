/*
 * Turns the keyboard and joypad state sampled each frame into script lines, written only when
 * something changes. Record reduces the raw state to a HeldInputs, compares it with the last line
 * and passes a difference to WriteLine; Finish adds the closing line and shuts the recorder, after
 * which both calls do nothing. The last line is the shared state: it decides what counts as a
 * change and which frame numbers are still accepted.
 */
#include "app/automation/input_recorder.hpp"

#include "engine/platform/key_codes.hpp"

#include <algorithm>
#include <iostream>

namespace Automation {
namespace {

bool IsHeld(std::uint8_t byte) {
    return (byte & Karst::Input::kDownBit) != 0;
}

std::int32_t ClampStick(std::int32_t value) {
    return std::clamp(value, -kScriptStickLimit, kScriptStickLimit);
}

// Escape is a quit request answered between frames, never game input; Finish records it
// once, where the run stopped. Keys without a script name cannot be replayed and are left out.
bool IsRecordedKey(int keyCode) {
    return keyCode != Karst::Input::Key::Escape && !ScriptKeyName(keyCode).empty();
}

HeldInputs HeldInputsOf(const Karst::Input::KeyStateArray& keyState, const Karst::Input::JoyState& joyState) {
    HeldInputs held;
    // Walking the codes upwards leaves keys sorted and unique, so equal states compare equal in
    // Record.
    for (std::size_t keyCode = 0; keyCode < keyState.size(); ++keyCode) {
        if (IsHeld(keyState[keyCode]) && IsRecordedKey(static_cast<int>(keyCode))) {
            held.keys.push_back(static_cast<int>(keyCode));
        }
    }
    for (int button = 0; button < kScriptButtonCount; ++button) {
        if (IsHeld(joyState.rgbButtons[static_cast<std::size_t>(button)])) {
            held.buttons |= std::uint32_t{1} << button;
        }
    }
    // The script parser rejects values beyond the limit, so a raw reading is clamped to stay
    // replayable.
    held.stickX = ClampStick(joyState.lX);
    held.stickY = ClampStick(joyState.lY);
    return held;
}

constexpr const char* kHeader = "# Quillowby input script";

} // namespace

InputRecorder::InputRecorder(const std::filesystem::path& scriptPath)
    : path(scriptPath), file(scriptPath, std::ios::binary | std::ios::trunc) {
    if (!file) {
        std::cerr << path.string() << ": cannot create the input recording\n";
        return;
    }
    file << kHeader << '\n' << std::flush;
}

void InputRecorder::Record(int frame, const Karst::Input::KeyStateArray& keyState,
                           const Karst::Input::JoyState& joyState) {
    if (finished) {
        return;
    }
    if (lastLine && frame <= lastLine->frame) {
        std::cerr << path.string() << ": frame " << frame << " recorded after frame " << lastLine->frame
                  << "; ignored\n";
        return;
    }
    HeldInputs held = HeldInputsOf(keyState, joyState);
    if (lastLine && held == lastLine->held) {
        return;
    }
    WriteLine(InputScriptLine{frame, std::move(held)});
}

// With the last line at frame 40, a frameCount of 40 puts the Escape at frame 41, while 100 puts
// it at 100.
void InputRecorder::Finish(int frameCount, bool endedByQuitRequest) {
    if (finished) {
        return;
    }
    finished = true;
    if (endedByQuitRequest) {
        // The quit came after the last recorded frame; a later line would break the order.
        const int quitFrame = lastLine ? std::max(frameCount, lastLine->frame + 1) : std::max(frameCount, 0);
        WriteLine(InputScriptLine{quitFrame, HeldInputs{{Karst::Input::Key::Escape}, 0, 0, 0}});
    }
    file.flush();
}

void InputRecorder::WriteLine(const InputScriptLine& line) {
    // Remembered even when the file has failed, so the order and change checks carry on. A failed
    // stream stays failed, so the write error is reported once.
    lastLine = line;
    if (!file) {
        return;
    }
    file << FormatInputScriptLine(line) << '\n' << std::flush;
    if (!file) {
        std::cerr << path.string() << ": the input recording could not be written\n";
    }
}

} // namespace Automation
