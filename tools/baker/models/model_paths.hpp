#pragma once

#include <filesystem>
#include <string>

// Where the game looks for each model: the resource lists name the files, and the baker writes
// them exactly there. A list that is missing, or lacks a name, leaves the usual place.
namespace Baker::Models {

/// The animation list and the mesh list, relative to the data root.
inline constexpr const char* kAnimationListPath = "Resource/CSV/ResourceData/AnimeData.csv";
inline constexpr const char* kMeshListPath = "Resource/CSV/ResourceData/MeshData.csv";

/// The file of the animation resource name ("Player1", "Enemy"...), relative to the data root.
std::string AnimationModelPath(const std::filesystem::path& dataRoot, const std::string& name);
/// The file of the mesh resource name ("Player"), relative to the data root.
std::string MeshModelPath(const std::filesystem::path& dataRoot, const std::string& name);

} // namespace Baker::Models
