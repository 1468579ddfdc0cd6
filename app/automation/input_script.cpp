/*
 * Parses script text into lines of held inputs, formats such lines back to text, and plays them
 * through the input device interface. ParseInputScriptText cuts each line into words and lets
 * LineReader turn them into a frame and a HeldInputs; the first failure ends the parse with its
 * file and line number. InputScript answers lookups by binary search, so it depends on the
 * strictly ascending frames the parser enforces. ScriptInputDevices repeats whatever the script
 * holds at the current frame, so SetFrame must come before the reads of that frame.
 */
#include "app/automation/input_script.hpp"

#include "engine/platform/key_codes.hpp"
#include "engine/platform/key_names.hpp"
#include "engine/platform/text_file.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

namespace Automation {
namespace {

constexpr char kCommentStart = '#';
constexpr std::string_view kNothingHeld = "-";
constexpr std::string_view kButtonPrefix = "Button";
constexpr std::string_view kStickXPrefix = "StickX=";
constexpr std::string_view kStickYPrefix = "StickY=";
constexpr std::string_view kWhitespace = " \t\r\v\f";

// SDL calls the minus key "-", which a script reserves for "nothing held".
constexpr std::string_view kMinusKeyName = "Minus";

// HeldAt returns a reference, so the empty state has to be an object that outlives the call.
const HeldInputs kNothing;

// Script names cannot hold spaces, since spaces separate names; SDL's never hold '_'.
std::string SpacesToUnderscores(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

std::string UnderscoresToSpaces(std::string_view name) {
    std::string spaced(name);
    std::replace(spaced.begin(), spaced.end(), '_', ' ');
    return spaced;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// "Minus" is tested first, in either case, because it is the script's own word and not an SDL
// name. Other names get their spaces back before the lookup: "Left_Shift" is looked up as "Left
// Shift".
std::optional<int> KeyCodeOfScriptName(std::string_view name) {
    if (EqualsIgnoringCase(name, kMinusKeyName)) {
        return Karst::Input::Key::Minus;
    }
    return Karst::Platform::KeyCodeFromName(UnderscoresToSpaces(name));
}

// The words are views into text, so they are valid only as long as the text behind them. Runs of
// whitespace count as one separator, and blank text gives no words.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = text.find_first_not_of(kWhitespace);
    while (start != std::string_view::npos) {
        const std::size_t end = text.find_first_of(kWhitespace, start);
        words.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? end : text.find_first_not_of(kWhitespace, end);
    }
    return words;
}

// Without a '#', find returns npos and substr keeps the whole line. The '#' needs no space before
// it: "30 Left#x" becomes "30 Left".
std::string_view WithoutComment(std::string_view line) {
    return line.substr(0, line.find(kCommentStart));
}

// A whole word as a decimal integer: no sign other than a leading '-', nothing after the digits.
std::optional<long long> ParseInteger(std::string_view word) {
    long long value = 0;
    const char* end = word.data() + word.size();
    // A number that overflows long long sets status, so it yields nothing, just as malformed text
    // does.
    const auto [stop, status] = std::from_chars(word.data(), end, value);
    if (word.empty() || status != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

bool IsDigits(std::string_view word) {
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

bool StartsWith(std::string_view word, std::string_view prefix) {
    return word.substr(0, prefix.size()) == prefix;
}

// Reads one line's words; the first failure is kept in problem.
class LineReader {
public:
    // The reader keeps a reference, so the caller's string must outlive it. After a failed read,
    // that string holds the message.
    explicit LineReader(std::string& problemOut) : problem(problemOut) {}

    std::optional<int> ReadFrame(std::string_view word) {
        // Checked first so that "-5" gets its own message. A lone "-" has no digits after the sign
        // and falls through to the next error.
        if (!word.empty() && word.front() == '-' && IsDigits(word.substr(1))) {
            return Fail("frame " + std::string(word) + " is negative");
        }
        if (!IsDigits(word)) {
            return Fail("the line must start with a frame number, not '" + std::string(word) + "'");
        }
        // The word is all digits by now, so a failed parse can only mean overflow. 2147483648 does
        // fit long long and is caught by the comparison with the int maximum.
        const std::optional<long long> value = ParseInteger(word);
        if (!value || *value > std::numeric_limits<int>::max()) {
            return Fail("frame " + std::string(word) + " is too large");
        }
        return static_cast<int>(*value);
    }

    std::optional<HeldInputs> ReadNames(const std::vector<std::string_view>& names) {
        if (names.empty()) {
            return Fail("no input named; write '-' to hold nothing");
        }
        if (names.size() == 1 && names.front() == kNothingHeld) {
            return HeldInputs{};
        }
        HeldInputs held;
        bool stickXGiven = false;
        bool stickYGiven = false;
        // Names may come in any order. The two flags live for the whole line, so a repeated axis
        // is noticed even with other names in between.
        for (const std::string_view name : names) {
            if (!ReadName(name, held, stickXGiven, stickYGiven)) {
                return std::nullopt;
            }
        }
        // Sorted, unique keys make "Right Left Right" equal to "Left Right", and KeysPressedAt
        // needs the order for its set difference.
        std::sort(held.keys.begin(), held.keys.end());
        held.keys.erase(std::unique(held.keys.begin(), held.keys.end()), held.keys.end());
        return held;
    }

private:
    // The prefixes are matched before key names, and with exact case. A bare "Button" has no
    // digits to read, so it goes on to the key lookup.
    bool ReadName(std::string_view name, HeldInputs& held, bool& stickXGiven, bool& stickYGiven) {
        if (StartsWith(name, kStickXPrefix)) {
            return ReadStick(name, kStickXPrefix, held.stickX, stickXGiven);
        }
        if (StartsWith(name, kStickYPrefix)) {
            return ReadStick(name, kStickYPrefix, held.stickY, stickYGiven);
        }
        if (StartsWith(name, kButtonPrefix) && name.size() > kButtonPrefix.size()) {
            return ReadButton(name, held.buttons);
        }
        return ReadKey(name, held.keys);
    }

    // Returning nullopt_t lets the optional-returning readers return the result of Fail directly;
    // the bool readers call it and then return false.
    std::nullopt_t Fail(std::string what) {
        problem = std::move(what);
        return std::nullopt;
    }

    bool ReadStick(std::string_view name, std::string_view prefix, std::int32_t& value, bool& given) {
        const std::string_view text = name.substr(prefix.size());
        const std::optional<long long> parsed = ParseInteger(text);
        if (!parsed) {
            Fail("'" + std::string(name) + "': the stick value must be an integer from -1000 to 1000");
            return false;
        }
        if (*parsed < -kScriptStickLimit || *parsed > kScriptStickLimit) {
            Fail("'" + std::string(name) + "': the stick value lies outside -1000..1000");
            return false;
        }
        // A flag is needed because the value cannot tell: after "StickX=0" the stick is still 0,
        // yet a second "StickX=5" must be refused.
        if (given) {
            Fail("'" + std::string(name) + "': the same stick axis is given twice");
            return false;
        }
        given = true;
        value = static_cast<std::int32_t>(*parsed);
        return true;
    }

    bool ReadButton(std::string_view name, std::uint32_t& buttons) {
        const std::string_view digits = name.substr(kButtonPrefix.size());
        // The digit test keeps a sign out, so "Button-1" fails here. What passes is 0 to 31, which
        // keeps the shift below within the 32 bits of the mask.
        const std::optional<long long> index = IsDigits(digits) ? ParseInteger(digits) : std::nullopt;
        if (!index || *index >= kScriptButtonCount) {
            Fail("unknown button '" + std::string(name) + "': buttons go from Button0 to Button31");
            return false;
        }
        buttons |= std::uint32_t{1} << *index;
        return true;
    }

    bool ReadKey(std::string_view name, std::vector<int>& keys) {
        if (name == kNothingHeld) {
            Fail("'-' (nothing held) must stand alone; the minus key is written Minus");
            return false;
        }
        const std::optional<int> keyCode = KeyCodeOfScriptName(name);
        if (!keyCode) {
            Fail("unknown input name '" + std::string(name) + "'");
            return false;
        }
        keys.push_back(*keyCode);
        return true;
    }

    std::string& problem;
};

std::string ErrorAt(std::string_view fileName, int lineNumber, std::string_view what) {
    return std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + std::string(what);
}

} // namespace

// usesController is worked out from lines, not from scriptLines, which has been moved from by
// then. This relies on lines being declared before usesController in the class.
InputScript::InputScript(std::vector<InputScriptLine> scriptLines)
    : lines(std::move(scriptLines)),
      usesController(std::any_of(lines.begin(), lines.end(),
                                 [](const InputScriptLine& line) { return line.held.NeedsController(); })) {}

// Finds the first line that starts after frame and steps back one. With lines at 0, 10 and 25,
// frame 12 finds 25 and returns the line at 10; frame 10 also returns the line at 10. An empty
// script, or a frame before the first line, gives kNothing.
const HeldInputs& InputScript::HeldAt(int frame) const {
    const auto after =
        std::upper_bound(lines.begin(), lines.end(), frame,
                         [](int wanted, const InputScriptLine& line) { return wanted < line.frame; });
    return after == lines.begin() ? kNothing : std::prev(after)->held;
}

std::vector<int> InputScript::KeysPressedAt(int frame) const {
    const std::vector<int>& now = HeldAt(frame).keys;
    // Frame 0 has no predecessor, so every key held there counts as pressed. Both lists are
    // ascending, as set_difference requires.
    const std::vector<int>& before = frame > 0 ? HeldAt(frame - 1).keys : kNothing.keys;
    std::vector<int> pressed;
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(pressed));
    return pressed;
}

std::optional<InputScript> ParseInputScript(const std::filesystem::path& path, std::string& error) {
    std::string problem;
    const std::optional<std::string> text = Karst::Platform::ReadTextFile(path, problem);
    if (!text) {
        error = path.string() + ": the input script " + problem;
        return std::nullopt;
    }
    return ParseInputScriptText(*text, path.string(), error);
}

std::optional<InputScript> ParseInputScriptText(std::string_view text, std::string_view fileName,
                                                std::string& error) {
    std::vector<InputScriptLine> lines;
    std::string problem;
    LineReader reader(problem);
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack a line break; min then turns npos into the end of the text.
        // Setting start to end + 1 moves past the text and ends the loop. A '\r' before the break
        // is dropped as whitespace.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines are counted too, so error messages give the line number an
        // editor shows.
        ++lineNumber;

        const std::vector<std::string_view> words = SplitWords(WithoutComment(line));
        if (words.empty()) {
            continue;
        }
        const std::optional<int> frame = reader.ReadFrame(words.front());
        if (!frame) {
            error = ErrorAt(fileName, lineNumber, problem);
            return std::nullopt;
        }
        // An equal frame is refused as well, since two lines for one frame would make the lookup
        // in HeldAt ambiguous.
        if (!lines.empty() && *frame <= lines.back().frame) {
            error = ErrorAt(fileName, lineNumber,
                            "frame " + std::to_string(*frame) + " does not come after frame " +
                                std::to_string(lines.back().frame) + " of an earlier line");
            return std::nullopt;
        }
        // words holds at least the frame here, so begin() + 1 is valid. A frame on its own passes
        // an empty list, which ReadNames rejects.
        std::optional<HeldInputs> held = reader.ReadNames({words.begin() + 1, words.end()});
        if (!held) {
            error = ErrorAt(fileName, lineNumber, problem);
            return std::nullopt;
        }
        lines.push_back(InputScriptLine{*frame, std::move(*held)});
    }
    return InputScript(std::move(lines));
}

std::string ScriptKeyName(int keyCode) {
    if (keyCode == Karst::Input::Key::Minus) {
        return std::string(kMinusKeyName);
    }
    return SpacesToUnderscores(Karst::Platform::KeyNameFromCode(keyCode));
}

// Writes keys, then buttons, then sticks. Frame 12 with Left held, buttons 5 (bits 0 and 2) and
// stickX -300 gives "12 Left Button0 Button2 StickX=-300". A centred stick is left out, since it
// reads back as 0.
std::string FormatInputScriptLine(const InputScriptLine& line) {
    std::string text = std::to_string(line.frame);
    const std::size_t bareLength = text.size();
    for (const int keyCode : line.held.keys) {
        const std::string name = ScriptKeyName(keyCode);
        if (!name.empty()) {
            text += " " + name;
        }
    }
    for (int button = 0; button < kScriptButtonCount; ++button) {
        if (((line.held.buttons >> button) & 1U) != 0) {
            text += " " + std::string(kButtonPrefix) + std::to_string(button);
        }
    }
    if (line.held.stickX != 0) {
        text += " " + std::string(kStickXPrefix) + std::to_string(line.held.stickX);
    }
    if (line.held.stickY != 0) {
        text += " " + std::string(kStickYPrefix) + std::to_string(line.held.stickY);
    }
    // Comparing lengths also covers a line whose keys all lack a name: nothing was appended, and a
    // bare frame number would not parse.
    if (text.size() == bareLength) {
        text += " " + std::string(kNothingHeld);
    }
    return text;
}

ScriptInputDevices::ScriptInputDevices(InputScript playedScript) : script(std::move(playedScript)) {}

// Clearing the array first releases keys held in an earlier frame, because the script lists only
// what is down now.
void ScriptInputDevices::ReadKeyboard(Karst::Input::KeyStateArray& keyState) {
    keyState.fill(0);
    for (const int keyCode : script.HeldAt(currentFrame).keys) {
        if (keyCode >= 0 && keyCode < static_cast<int>(keyState.size())) {
            keyState[static_cast<std::size_t>(keyCode)] = Karst::Input::kDownBit;
        }
    }
}

bool ScriptInputDevices::ReadController(Karst::Input::JoyState& joyState) {
    // The whole script decides this, not the current frame, so the controller stays present
    // through stretches where nothing is held. When it is absent, joyState is left untouched.
    if (!script.UsesController()) {
        return false;
    }
    const HeldInputs& held = script.HeldAt(currentFrame);
    joyState = Karst::Input::JoyState{};
    joyState.lX = held.stickX;
    joyState.lY = held.stickY;
    for (int button = 0; button < kScriptButtonCount; ++button) {
        if (((held.buttons >> button) & 1U) != 0) {
            joyState.rgbButtons[static_cast<std::size_t>(button)] = Karst::Input::kDownBit;
        }
    }
    return true;
}

bool ScriptInputDevices::ReadMouse(Karst::Input::MouseState& mouseState) {
    mouseState = Karst::Input::MouseState{};
    return true;
}

} // namespace Automation
