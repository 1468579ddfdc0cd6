#pragma once

#include "game/words/word_language.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asks of a run. With no option the game plays as a player expects;
// the options serve players (full screen), testers and benchmarks (the rest).
namespace Automation {

struct ScreenshotRequest {
    int frame = 0;
    std::string path;
};

struct LaunchOptions {
    bool showHelp = false;
    bool showVersion = false;
    bool fullScreen = false;
    bool headless = false;
    std::optional<int> frameLimit;
    bool uncapped = false;
    bool mute = false;
    std::string dataRoot;
    std::string startScene = "prologue";
    std::string inputScriptPath;
    std::string recordPath;
    std::string tracePath;
    std::vector<ScreenshotRequest> screenshots;
    /// --seed: the random numbers' seed; absent, a scripted run uses a fixed one.
    std::optional<std::uint32_t> seed;
    /// --lang: the assistant's language; absent, the locale decides.
    std::optional<WordLanguage> language;
    /// --render-scale S: the stage drawn at a fixed resolution from 0.5 to 1 of the screen's.
    std::optional<float> renderScale;
    /// --render-scale auto: the game lowers the resolution while a software renderer falls behind.
    bool automaticRenderScale = false;

    /// An automated run never stops for a message box.
    bool IsAutomated() const { return headless || frameLimit.has_value() || !inputScriptPath.empty(); }
};

/// The seed of the game's random numbers for this run: --seed when given; otherwise a run driven by
/// an input script takes a fixed seed, so the script replays the same way every time. Nothing
/// for a player's run, whose numbers come from the clock.
std::optional<std::uint32_t> ReplayableSeed(const LaunchOptions& options);

/// Whether the stage's resolution follows the frame costs: asked for with --render-scale auto, and
/// a player's run without --render-scale. An automated run keeps full resolution unless asked,
/// so its pictures are the same every time.
bool FollowsFrameCosts(const LaunchOptions& options);

/// The scenes a run may start in.
const std::vector<std::string>& StartSceneNames();

/// Reads argv; on a bad command line returns nothing and sets error to a one-line reason.
std::optional<LaunchOptions> ParseLaunchOptions(int argc, const char* const* argv, std::string& error);

/// Anchors the file paths of the options to the current folder, before the game moves into its data root.
void MakePathsAbsolute(LaunchOptions& options);

/// The text of --help.
std::string UsageText();

} // namespace Automation
