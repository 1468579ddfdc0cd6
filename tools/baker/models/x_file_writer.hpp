#pragma once

#include "tools/baker/models/clip.hpp"
#include "tools/baker/models/model_mesh.hpp"
#include "tools/baker/models/skeleton.hpp"

#include <string>
#include <vector>

// Text X files as the game's model loader reads them: the skeleton as nested frames, the skin
// with its normals, texture coordinates, one palette material and one weight table per bone,
// then the clips in the order of their numbers. The same input gives the same bytes.
namespace Baker::Models {

/// Clip time is counted in these ticks; a clip's keys run from tick 0 to its play length in ticks.
inline constexpr int kTicksPerSecond = 4800;

/// A skinned character: the frames of skeleton, mesh held by its bones, clips in file order.
std::string WriteAnimatedModel(const Skeleton& skeleton, const ModelMesh& mesh,
                               const std::vector<Clip>& clips);

/// A prop without bones: mesh as it stands, in one frame.
std::string WriteStaticMesh(const ModelMesh& mesh);

} // namespace Baker::Models
