#pragma once

#include "tools/baker/core/category.hpp"

// The game's typeface: a copy of the rounded Japanese font installed from the Debian package
// fonts-motoya-l-maruberi, with its licence beside it.
namespace Baker {

/// Where the game loads its font from, under the data root.
inline constexpr const char* kGameFontPath = "Data/Font/mofuji.ttf";
/// The licence that travels with the font.
inline constexpr const char* kGameFontLicencePath = "Data/Font/LICENSE-mofuji.txt";

/// The category that copies the font and writes its licence ("font").
Category FontCategory();

} // namespace Baker
