#pragma once

#include "tools/baker/core/category.hpp"

#include <filesystem>
#include <vector>

// Pages that show every baked picture side by side, labelled, on a checkerboard so that
// transparency shows: the way to review the art without starting the game.
namespace Baker {

/// The file name of page number page (1-based): the first is file itself, the others get "-N"
/// before the extension.
std::filesystem::path ContactSheetPage(const std::filesystem::path& file, int page);
/// Renders the entries into as many pages as they need; false when a page cannot be written.
bool WriteContactSheet(const std::vector<SheetEntry>& entries, const std::filesystem::path& file);

} // namespace Baker
