#pragma once

#include "tools/baker/core/category.hpp"
#include "tools/baker/core/picture.hpp"

#include <vector>

// Every single-picture texture the game loads, with the size that fits where it is drawn:
// sprites at their screen size in pixels of the 1024 × 768 screen, boards at a resolution that
// suits their world size and distance from the camera.
namespace Baker {

/// The whole table, in a fixed order.
const std::vector<Picture>& TexturePictures();
/// The category that bakes the table ("textures").
Category TextureCategory();

} // namespace Baker
