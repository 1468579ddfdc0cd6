#pragma once

#include "tools/baker/core/canvas.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One kind of content the baker makes (textures, texture animations, the font, sounds, models,
// movies). Each category's library hands the baker one of these and depends on nothing but the
// baker's core and the engine; the build runs each category as its own step, so a change to one
// kind's code re-bakes only that kind.
namespace Baker {

/// A picture the contact sheet shows, with the label printed under it.
struct SheetEntry {
    std::string label;
    std::function<std::unique_ptr<Canvas>()> render;
};

struct Category {
    /// The name given to --category.
    std::string name;
    /// Writes every file of the category under the data root; false when any failed.
    std::function<bool(const std::filesystem::path& dataRoot)> bake;
    /// The category's files belong in the game's data root. Those that do not (the desktop's
    /// icons) are baked only when named, into a folder of their own.
    bool partOfDataRoot = true;
    /// What the contact sheet shows of the category; none for content that is not a picture.
    std::function<std::vector<SheetEntry>()> sheetEntries = [] { return std::vector<SheetEntry>{}; };
};

} // namespace Baker
