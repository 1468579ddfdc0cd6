#pragma once

#include <filesystem>
#include <string>

// Where the content tests find the baked data: the data root the build baked into.
inline std::filesystem::path DataRoot() { return std::filesystem::path(QUILLOWBY_DATA_ROOT); }

/// A path the game names (relative to the data root) as the tests open it.
inline std::string InDataRoot(const std::string& gamePath) { return (DataRoot() / gamePath).string(); }
