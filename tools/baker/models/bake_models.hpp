#pragma once

#include "tools/baker/core/category.hpp"

#include <filesystem>

// The baker's model step: the nurse, the germ and the papier-mache boss as skinned X files with
// their palette pictures and tuning tables, the nurse's squash mesh, and a labelled sheet of
// every clip drawn by the engine for checking them by eye.
namespace Baker {

/// The category that writes every model file and tuning table under the data root ("models");
/// its bake is false on an I/O error.
Category ModelCategory();

} // namespace Baker

namespace Baker::Models {

/// Renders every character's clips at several times into one labelled PNG through the engine.
/// The models must have been baked under dataRoot, which must also hold the game's shaders;
/// needs an OpenGL display (SDL_VIDEODRIVER=offscreen is chosen when none is set). False, with
/// the reason on stderr, when it cannot.
bool RenderModelSheet(const std::filesystem::path& dataRoot, const std::filesystem::path& pngFile);

} // namespace Baker::Models
