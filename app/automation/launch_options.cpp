/*
 * Turns the command line into a LaunchOptions and derives a few run settings from it.
 * ParseLaunchOptions splits each argument into a name and a possible inline value, then sends it
 * to ApplyValueOption or ApplyFlag depending on TakesValue; the first bad argument ends the parse
 * with a message in error. The small Parse functions return nothing for text they cannot use in
 * full, which the callers turn into those messages. ReplayableSeed and FollowsFrameCosts read the
 * finished options, and MakePathsAbsolute rewrites the paths in them.
 */
#include "app/automation/launch_options.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

namespace Automation {
namespace {

std::optional<int> ParseCount(std::string_view text) {
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "", "12x", "-1" and values beyond int are all refused,
    // while 0 is allowed.
    if (failure != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

/// The seed scripted runs use when no --seed is given.
constexpr std::uint32_t kScriptSeed = 1u;

// For an unsigned type from_chars accepts no minus sign, so "-1" is refused and does not wrap
// round to 4294967295.
std::optional<std::uint32_t> ParseSeed(std::string_view text) {
    std::uint32_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<ScreenshotRequest> ParseScreenshot(std::string_view text) {
    // Splitting at the first colon leaves later ones to the path: "120:C:/shots/a.png" means frame
    // 120 and the file "C:/shots/a.png". An empty frame part is refused by ParseCount.
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) {
        return std::nullopt;
    }
    const auto frame = ParseCount(text.substr(0, colon));
    if (!frame) {
        return std::nullopt;
    }
    return ScreenshotRequest{*frame, std::string(text.substr(colon + 1))};
}

/// The lowest and highest fixed --render-scale.
constexpr float kLowestRenderScale = 0.5f;
// Both bounds are also spelled out in the --render-scale error message and in UsageText, so they
// have to change together.
constexpr float kHighestRenderScale = 1.0f;

std::optional<float> ParseRenderScale(std::string_view text) {
    float value = 0.0f;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "nan", and every comparison with NaN is false. Written as negated
    // tests, the range check refuses it; "value < lowest" would let it through.
    if (failure != std::errc() || end != text.data() + text.size() || !(value >= kLowestRenderScale) ||
        !(value <= kHighestRenderScale)) {
        return std::nullopt;
    }
    return value;
}

/// Reads --render-scale: a resolution, or auto; false when it is neither.
bool ApplyRenderScale(std::string_view value, LaunchOptions& options) {
    // Both fields are set each time, so the last option wins: 0.75 followed by auto leaves
    // automatic scaling on and no fixed scale.
    options.automaticRenderScale = value == "auto";
    options.renderScale = options.automaticRenderScale ? std::nullopt : ParseRenderScale(value);
    return options.automaticRenderScale || options.renderScale.has_value();
}

/// Applies one option that takes a value; false when the value is bad.
bool ApplyValueOption(std::string_view name, std::string_view value, LaunchOptions& options, std::string& error) {
    // The caller passes only names that TakesValue accepts, so the final else stands for
    // --screenshot. A name added to that table without its own branch here would be parsed as a
    // screenshot. Repeating an option replaces its earlier value, except for screenshots, which
    // add up.
    if (name == "--frames") {
        options.frameLimit = ParseCount(value);
        if (!options.frameLimit) {
            error = "--frames needs a whole number of frames, not '" + std::string(value) + "'";
            return false;
        }
    } else if (name == "--data") {
        options.dataRoot = value;
    } else if (name == "--start") {
        const auto& names = StartSceneNames();
        if (std::find(names.begin(), names.end(), value) == names.end()) {
            error = "--start: unknown scene '" + std::string(value) + "'";
            return false;
        }
        options.startScene = value;
    } else if (name == "--input") {
        options.inputScriptPath = value;
    } else if (name == "--record") {
        options.recordPath = value;
    } else if (name == "--trace") {
        options.tracePath = value;
    } else if (name == "--seed") {
        options.seed = ParseSeed(value);
        if (!options.seed) {
            error = "--seed needs a whole number from 0 to 4294967295, not '" + std::string(value) + "'";
            return false;
        }
    } else if (name == "--render-scale") {
        if (!ApplyRenderScale(value, options)) {
            error = "--render-scale needs auto or a number from 0.5 to 1, not '" + std::string(value) + "'";
            return false;
        }
    } else if (name == "--lang") {
        options.language = LanguageNamed(value);
        if (!options.language) {
            error = "--lang needs ja or en, not '" + std::string(value) + "'";
            return false;
        }
    } else {
        const auto request = ParseScreenshot(value);
        if (!request) {
            error = "--screenshot needs FRAME:FILE, not '" + std::string(value) + "'";
            return false;
        }
        options.screenshots.push_back(*request);
    }
    return true;
}

bool TakesValue(std::string_view name) {
    // Decides whether the parser looks for a value after the name, so each entry needs its
    // handling in ApplyValueOption.
    constexpr std::string_view valued[] = {"--frames",     "--data",  "--start", "--input", "--record",
                                           "--screenshot", "--trace", "--seed",  "--lang",  "--render-scale"};
    return std::find(std::begin(valued), std::end(valued), name) != std::end(valued);
}

// Returns false for a name it does not know and leaves the error message to the caller, which
// still has the argument as typed.
bool ApplyFlag(std::string_view name, LaunchOptions& options) {
    if (name == "--help" || name == "-h") {
        options.showHelp = true;
    } else if (name == "--version") {
        options.showVersion = true;
    } else if (name == "--fullscreen") {
        options.fullScreen = true;
    } else if (name == "--headless") {
        options.headless = true;
    } else if (name == "--uncapped") {
        options.uncapped = true;
    } else if (name == "--mute") {
        options.mute = true;
    } else {
        return false;
    }
    return true;
}

} // namespace

// An explicit seed wins, including 0, because the optional tells "0 given" from "not given".
// Otherwise an input script gets the fixed seed, so that replays draw the same random numbers.
// With neither, the empty result tells the caller that no repeatable seed was asked for.
std::optional<std::uint32_t> ReplayableSeed(const LaunchOptions& options) {
    if (options.seed) {
        return options.seed;
    }
    if (!options.inputScriptPath.empty()) {
        return kScriptSeed;
    }
    return std::nullopt;
}

// A fixed scale rules this out. An explicit auto turns it on even for an automated run; with no
// scale option at all, it is on only for runs that are not automated.
bool FollowsFrameCosts(const LaunchOptions& options) {
    if (options.renderScale) {
        return false;
    }
    return options.automaticRenderScale || !options.IsAutomated();
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. ApplyValueOption accepts exactly these names for --start.
const std::vector<std::string>& StartSceneNames() {
    static const std::vector<std::string> names{"prologue", "title", "load", "play",
                                                "stage3",   "gameover", "clear", "ending"};
    return names;
}

std::optional<LaunchOptions> ParseLaunchOptions(int argc, const char* const* argv, std::string& error) {
    LaunchOptions options;
    // Starts at 1 because argv[0] holds the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        std::string_view value;
        bool hasInlineValue = false;
        // Only arguments starting with "--" are split, and at the first '=', so "--input=a=b.txt"
        // gives the value "a=b.txt".
        if (const auto equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
            hasInlineValue = true;
        }
        if (TakesValue(argument)) {
            if (!hasInlineValue) {
                if (i + 1 >= argc) {
                    error = std::string(argument) + " needs a value";
                    return std::nullopt;
                }
                // Advancing i consumes the value, so the loop does not read it again as an option.
                // It is taken as it stands, even when it begins with a dash.
                value = argv[++i];
            }
            if (!ApplyValueOption(argument, value, options, error)) {
                return std::nullopt;
            }
        } else if (hasInlineValue || !ApplyFlag(argument, options)) {
            // A flag with an inline value, such as "--mute=1", ends up here too. i has not moved
            // in this branch, so argv[i] is still the full argument, including the part after '='.
            error = "unknown option '" + std::string(argv[i]) + "' (try --help)";
            return std::nullopt;
        }
    }
    return options;
}

// Relative paths are resolved against the current directory, so this has to run before anything
// changes it.
void MakePathsAbsolute(LaunchOptions& options) {
    const auto anchor = [](std::string& path) {
        // An empty path means the option was not given, as ReplayableSeed reads it, so it must
        // stay empty and not be resolved to a location.
        if (!path.empty()) {
            path = std::filesystem::absolute(path).string();
        }
    };
    anchor(options.dataRoot);
    anchor(options.inputScriptPath);
    anchor(options.recordPath);
    anchor(options.tracePath);
    for (ScreenshotRequest& request : options.screenshots) {
        anchor(request.path);
    }
}

// The adjacent literals join into one string. The text is kept by hand, so a change to the option
// names, the scene list or the scale limits has to be repeated here.
std::string UsageText() {
    return "Usage: quillowby [options]\n"
           "  --help, --version     this text, the version\n"
           "  --fullscreen          start in full screen (F11 toggles)\n"
           "  --headless            no window and no drawing; the game logic runs as usual\n"
           "  --frames N            quit through the normal shutdown after N frames\n"
           "  --uncapped            do not wait between frames\n"
           "  --mute                no audio device\n"
           "  --data DIR            folder holding Resource/ and Data/\n"
           "  --start SCENE         prologue (default), title, load, play, stage3, gameover, clear or "
           "ending\n"
           "  --input FILE          read all game input from an input script\n"
           "  --record FILE         write this run's input as an input script\n"
           "  --trace FILE          write one JSON line per frame\n"
           "  --screenshot N:FILE   save frame N as presented, as PNG (may be repeated)\n"
           "  --seed N              seed the random numbers (an --input run uses a fixed seed)\n"
           "  --lang ja|en          the assistant's language (default: from the locale)\n"
           "  --render-scale S|auto draw the stage at S (0.5 to 1) of the screen's resolution, or let\n"
           "                        the game lower it while a software renderer falls behind (auto,\n"
           "                        the default for play; automated runs default to 1)\n";
}

} // namespace Automation
