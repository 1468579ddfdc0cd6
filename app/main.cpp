// Process entry: reads the command line, moves into the data folder, runs the game.

#include "app/automation/launch_options.hpp"
#include "app/game.hpp"
#include "engine/core/random_numbers.hpp"
#include "engine/platform/allocator_tuning.hpp"
#include "engine/platform/data_paths.hpp"
#include "engine/platform/stop_request.hpp"
#include "game/words/word_language.hpp"

#include <chrono>
#include <filesystem>
#include <iostream>

namespace {

/// Resource paths are relative to the data root, so the game runs from inside it; what it writes
/// goes where the data paths say (the build tree's root, or the player's own folder).
bool EnterDataRoot(const Automation::LaunchOptions& options) {
    const Karst::Platform::DataPaths paths = Karst::Platform::ChooseDataPaths(
        Karst::Platform::DataPathSourcesOfProcess(options.dataRoot, QUILLOWBY_DEFAULT_DATA_ROOT));
    std::error_code error;
    std::filesystem::current_path(paths.root, error);
    if (error) {
        std::cerr << "quillowby: cannot use the data folder " << paths.root << ": " << error.message()
                  << '\n';
        return false;
    }
    Karst::Platform::UseDataPaths(paths);
    return true;
}

/// A player's run draws different numbers each time; a scripted run replays its own.
void SeedRandomNumbers(const Automation::LaunchOptions& options) {
    const auto clock = static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    Karst::Random::SeedRandomNumbers(Automation::ReplayableSeed(options).value_or(clock));
}

/// The assistant speaks the language asked for, else the one of the player's locale.
void ChooseWordLanguage(const Automation::LaunchOptions& options) {
    wordLanguage = options.language.value_or(LanguageOfLocale(LocaleOfEnvironment()));
}

} // namespace

int main(int argc, char** argv) {
    Karst::Platform::KeepLargeBuffersForReuse();
    Karst::Platform::InstallStopRequestHandlers();
    std::string error;
    auto options = Automation::ParseLaunchOptions(argc, argv, error);
    if (!options) {
        std::cerr << "quillowby: " << error << '\n';
        return 2;
    }
    if (options->showHelp) {
        std::cout << Automation::UsageText();
        return 0;
    }
    if (options->showVersion) {
        std::cout << "quillowby " << QUILLOWBY_VERSION << '\n';
        return 0;
    }
    Automation::MakePathsAbsolute(*options);
    if (!EnterDataRoot(*options)) {
        return 1;
    }
    SeedRandomNumbers(*options);
    ChooseWordLanguage(*options);
    Game game(*options);
    return game.Run();
}
