#pragma once

#include <optional>
#include <string>
#include <string_view>

// A guard in front of the X importer, which trusts its input in ways a damaged file breaks: it
// looks up a mesh's corners, normals, skin corners and materials by the numbers the file gives
// without checking them, and it recurses once per nested object. The models the game ships are
// text X files nested a dozen deep, so only text files pass, and only when every mesh in them
// names only what it has.
namespace Karst::DirectX::XFile {

/// The deepest nesting of objects the game hands to the importer.
inline constexpr int kXNestingLimit = 256;

/// Why the importer must not see this X file (a short phrase such as "is not a text X file");
/// nothing when it may. A cheap scan that reads each mesh as the importer will; it does not check
/// that the rest of the file is well formed, which is the importer's work.
std::optional<std::string> FaultInXText(std::string_view text, int maxDepth = kXNestingLimit);

} // namespace Karst::DirectX::XFile
