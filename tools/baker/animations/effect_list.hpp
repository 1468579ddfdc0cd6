#pragma once

#include "tools/baker/core/flip_book.hpp"

#include <filesystem>
#include <optional>
#include <vector>

// The effect list is the one place that says which effect folders the game shows and in which
// order (row 0 serves the first listed effect type): the baker bakes what it names.
namespace Baker {

/// The effect list, relative to the data root.
inline constexpr const char* kEffectListPath = "Resource/CSV/ResourceData/EffectList.csv";

/// The folders the effect list under dataRoot names, in its row order, each with its painter from
/// the effect catalogue. Null, with the reason on stderr, when the list is missing or empty or a
/// row names a folder no painter paints; a painter no row asks for is reported on stderr.
std::optional<std::vector<FlipBook>> EffectListFlipBooks(const std::filesystem::path& dataRoot);

} // namespace Baker
