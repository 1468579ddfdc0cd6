#pragma once

#include "tools/baker/core/category.hpp"

// The baker's sound step: reads the game's sound list and writes every WAV file it names,
// music and effects, synthesised from the recipes of this folder.
namespace Baker {

/// The category that writes every WAV file the sound list under the data root names ("sounds");
/// its bake is false on a missing list or an I/O error (message on stderr).
Category SoundCategory();

} // namespace Baker
