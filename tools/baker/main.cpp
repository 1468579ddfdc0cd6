// quillowby_baker: makes the game's binary content (pictures, texture animations, sounds, the
// font, models, movies) under the data root, the same bytes on every run.

#include "tools/baker/animations/animation_catalogue.hpp"
#include "tools/baker/core/category.hpp"
#include "tools/baker/core/contact_sheet.hpp"
#include "tools/baker/font/font_category.hpp"
#include "tools/baker/icons/icon_category.hpp"
#include "tools/baker/models/bake_models.hpp"
#include "tools/baker/movies/bake_movies.hpp"
#include "tools/baker/sound/bake_sounds.hpp"
#include "tools/baker/textures/texture_catalogue.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// The parsed command line. An empty category list means that none was named, which Chosen turns
// into the default set. The optional paths also act as switches in main: a model sheet is looked
// for before a contact sheet, and either one ends the run before the baking loop.
struct Options {
    std::filesystem::path dataRoot = ".";
    std::vector<std::string> categories;
    std::optional<std::filesystem::path> stamp;
    std::optional<std::filesystem::path> contactSheet;
    std::optional<std::filesystem::path> modelSheet;
};

// The order here is the order in which the help text lists the categories and in which a run
// without --category bakes them, since Chosen copies them in sequence.
std::vector<Baker::Category> AllCategories() {
    return {Baker::TextureCategory(), Baker::AnimationCategory(), Baker::FontCategory(),
            Baker::SoundCategory(),   Baker::ModelCategory(),     Baker::MovieCategory(),
            Baker::IconCategory()};
}

void PrintUsage(const std::vector<Baker::Category>& categories) {
    std::cout << "usage: quillowby_baker [--data-root DIR] [--category NAME]... [--stamp FILE]\n"
                 "                       [--contact-sheet FILE] [--model-sheet FILE]\n"
                 "Bakes the named categories (those of the data root when none is named) under DIR\n"
                 "(default: .); the icons are baked only when named.\n"
                 "--stamp FILE is written after a successful bake; --contact-sheet FILE renders every\n"
                 "picture of the chosen categories into labelled pages FILE, FILE-2, ...; --model-sheet FILE\n"
                 "draws every character's clips from the baked models under DIR through the game's engine.\n"
                 "categories:";
    for (const auto& category : categories) {
        std::cout << ' ' << category.name;
    }
    std::cout << '\n';
}

// Every option but --help takes exactly one value, so arguments are read in pairs. --category may
// be repeated and adds up; for the other options the last value wins. A failure is reported on
// stderr here, and main only turns the empty result into exit code 2.
std::optional<Options> ParseOptions(int argc, char** argv, const std::vector<Baker::Category>& categories) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            PrintUsage(categories);
            std::exit(0);
        }
        // This comes before the option's name is looked at, so a last argument ends up here
        // whether it is a known option without its value or an unknown word. That is why the
        // message allows for both.
        if (i + 1 >= argc) {
            std::cerr << "quillowby_baker: " << option << " needs a value (or is unknown); see --help\n";
            return std::nullopt;
        }
        // Steps onto the value, and the loop's own ++i then steps past it: with --stamp s
        // --category icons, i is 1 and 3 at the top of the loop. A value is taken as it stands,
        // even if it begins with dashes.
        const std::string value = argv[++i];
        if (option == "--data-root") {
            options.dataRoot = value;
        } else if (option == "--category") {
            options.categories.push_back(value);
        } else if (option == "--stamp") {
            options.stamp = value;
        } else if (option == "--contact-sheet") {
            options.contactSheet = value;
        } else if (option == "--model-sheet") {
            options.modelSheet = value;
        } else {
            std::cerr << "quillowby_baker: unknown option " << option << "; see --help\n";
            return std::nullopt;
        }
    }
    return options;
}

/// The categories the options name, in the order given; every one of the data root when none is
/// named.
std::optional<std::vector<Baker::Category>> Chosen(const Options& options, const std::vector<Baker::Category>& all) {
    // Nothing was named, so only the categories that mark themselves as part of the data root are
    // kept, in their listed order.
    if (options.categories.empty()) {
        std::vector<Baker::Category> dataRoot;
        std::copy_if(all.begin(), all.end(), std::back_inserter(dataRoot),
                     [](const auto& c) { return c.partOfDataRoot; });
        return dataRoot;
    }
    std::vector<Baker::Category> chosen;
    // Names must match exactly. A name given twice is chosen twice and so baked twice, while a
    // single unknown name rejects the whole selection before anything is baked.
    for (const std::string& name : options.categories) {
        const auto found = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.name == name; });
        if (found == all.end()) {
            std::cerr << "quillowby_baker: no category named " << name << "; see --help\n";
            return std::nullopt;
        }
        chosen.push_back(*found);
    }
    return chosen;
}

// The error code from creating the folder is not looked at, because a folder that could not be
// made shows up as a stream that does not open, which makes the result false. A bare file name has
// an empty parent path and goes into the current directory.
bool WriteStamp(const std::filesystem::path& stamp) {
    std::error_code error;
    std::filesystem::create_directories(stamp.parent_path(), error);
    std::ofstream stream(stamp, std::ios::trunc);
    stream << "baked\n";
    return static_cast<bool>(stream);
}

} // namespace

// Exit codes: 0 for success, 1 when a bake, a sheet or the stamp fails, 2 when the command line is
// wrong.
int main(int argc, char** argv) {
    const std::vector<Baker::Category> all = AllCategories();
    const auto options = ParseOptions(argc, argv, all);
    if (!options) {
        return 2;
    }
    const auto chosen = Chosen(*options, all);
    if (!chosen) {
        return 2;
    }
    // Draws from models already baked under the data root and bakes nothing itself. The category
    // names have been checked by now, although the model sheet does not use them.
    if (options->modelSheet) {
        return Baker::Models::RenderModelSheet(options->dataRoot, *options->modelSheet) ? 0 : 1;
    }
    // Gathers the pictures of all chosen categories into one list, so the pages run on across
    // categories. This path returns without baking or writing a stamp.
    if (options->contactSheet) {
        std::vector<Baker::SheetEntry> entries;
        for (const auto& category : *chosen) {
            auto more = category.sheetEntries();
            entries.insert(entries.end(), more.begin(), more.end());
        }
        return Baker::WriteContactSheet(entries, *options->contactSheet) ? 0 : 1;
    }
    bool baked = true;
    // A failed category does not stop the loop, so one run names every category that fails; the
    // flag carries the failure to the exit code.
    for (const auto& category : *chosen) {
        if (!category.bake(options->dataRoot)) {
            std::cerr << "quillowby_baker: the " << category.name << " category failed\n";
            baked = false;
        }
    }
    if (!baked) {
        return 1;
    }
    // The stamp comes last and is reached only when every chosen category succeeded, so a failed
    // bake never writes or renews it.
    if (options->stamp && !WriteStamp(*options->stamp)) {
        std::cerr << "quillowby_baker: cannot write the stamp " << options->stamp->string() << '\n';
        return 1;
    }
    return 0;
}
