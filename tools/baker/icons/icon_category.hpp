#pragma once

#include "tools/baker/core/category.hpp"

#include <array>

// The game's icon on the desktop: the three materials the player carries — a stick, a circle and
// a triangle — cut from paper and laid on a dusk-pink card, so the menu shows the game's own look.
namespace Baker {

/// The square sizes, in pixels, of the icon pictures.
inline constexpr std::array<int, 3> kIconSizes = {48, 128, 256};

/// Where the icon of `size` pixels goes under the folder the icons are baked into, as the icon
/// theme lays it out, named after the game's desktop id.
std::filesystem::path IconPicturePath(int size);
/// Where the scalable icon goes under the same folder.
std::filesystem::path ScalableIconPath();

/// The icon of `size` pixels, painted.
std::unique_ptr<Canvas> RenderIcon(int size);

/// The category that bakes the icon pictures and the scalable icon ("icons"). Its files are
/// for the desktop, not the game, so it is baked only when named.
Category IconCategory();

} // namespace Baker
