#pragma once

#include "engine/platform/input_devices.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The input script: the game's input written as text, one line per change, so that a run
// can be replayed, scripted by a tester or recorded from a player; and the input devices
// that play it back. A line "FRAME NAME..." says what is held from that frame until the
// next line; "FRAME -" holds nothing. Names are SDL key names (a space inside a name is
// written '_', as in "Left_Shift"; the minus key, "-" to SDL, is "Minus"), Button0..Button31,
// and StickX=V / StickY=V with V in -1000..1000. '#' starts a comment.
namespace Automation {

/// What is held during one stretch of frames.
struct HeldInputs {
    /// Key codes in ascending order, each once.
    std::vector<int> keys;
    /// Bit n set while joypad button n is held.
    std::uint32_t buttons = 0;
    std::int32_t stickX = 0;
    std::int32_t stickY = 0;

    bool operator==(const HeldInputs&) const = default;
    /// Whether a button or a pushed stick needs a controller to be reported.
    bool NeedsController() const { return buttons != 0 || stickX != 0 || stickY != 0; }
};

/// From frame on, held is held.
struct InputScriptLine {
    int frame = 0;
    HeldInputs held;

    bool operator==(const InputScriptLine&) const = default;
};

/// Joypad buttons a script can name: Button0 .. Button31.
inline constexpr int kScriptButtonCount = 32;
/// The stick values a script can give lie in -kScriptStickLimit .. kScriptStickLimit.
inline constexpr std::int32_t kScriptStickLimit = 1000;

class InputScript final {
public:
    /// A script that never holds anything.
    InputScript() = default;
    /// Lines must come in strictly ascending frame order (ParseInputScript checks that).
    explicit InputScript(std::vector<InputScriptLine> scriptLines);

    /// What is held in frame; nothing before the first line's frame.
    const HeldInputs& HeldAt(int frame) const;
    /// Keys held in frame that were not held in the frame before, in ascending order.
    std::vector<int> KeysPressedAt(int frame) const;
    /// Whether any line holds a button or pushes a stick.
    bool UsesController() const { return usesController; }
    /// The lines in frame order.
    const std::vector<InputScriptLine>& Lines() const { return lines; }

private:
    std::vector<InputScriptLine> lines;
    bool usesController = false;
};

/// Reads the script at path; on failure returns nothing and sets error to "FILE:LINE: what is wrong"
/// (or "FILE: ..." when the file cannot be read).
std::optional<InputScript> ParseInputScript(const std::filesystem::path& path, std::string& error);

/// Reads a script from text; fileName only labels the error messages.
std::optional<InputScript> ParseInputScriptText(std::string_view text, std::string_view fileName,
                                                std::string& error);

/// The script's name of a key ("Left", "Left_Shift"); empty for codes without a key.
std::string ScriptKeyName(int keyCode);

/// One script line, "FRAME NAME..." or "FRAME -", without the line break; parses back to line.
std::string FormatInputScriptLine(const InputScriptLine& line);

// Played back through these devices, the script reaches the game by the same joypad manager
// as a player's input. The mouse never moves.
class ScriptInputDevices final : public Karst::Input::InputDevices {
public:
    /// Plays script from frame 0.
    explicit ScriptInputDevices(InputScript script);

    /// Selects the frame whose held inputs the next reads report.
    void SetFrame(int frame) { currentFrame = frame; }
    /// The frame the reads report.
    int Frame() const { return currentFrame; }
    /// Keys that become held at frame (held there, not in the frame before), in ascending order.
    std::vector<int> KeysPressedAt(int frame) const { return script.KeysPressedAt(frame); }
    /// The script being played.
    const InputScript& Script() const { return script; }

    /// The keys the script holds in the current frame.
    void ReadKeyboard(Karst::Input::KeyStateArray& keyState) override;
    /// The buttons and sticks of the current frame; a controller is present only in scripts that
    /// hold a button or push a stick somewhere.
    bool ReadController(Karst::Input::JoyState& joyState) override;
    /// A still mouse with no button held.
    bool ReadMouse(Karst::Input::MouseState& mouseState) override;

private:
    InputScript script;
    int currentFrame = 0;
};

} // namespace Automation
