#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// Reading the text files the game takes from outside (placements, outlines, input scripts,
// effects, the assistant's remarks) with a ceiling, so a wrong path such as /dev/zero or a
// runaway file is refused instead of filling memory or never ending.

namespace Karst::Platform {

/// The largest text file the game reads: real ones stay under a megabyte.
inline constexpr std::size_t kTextFileLimit = std::size_t{16} * 1024 * 1024;

/// The whole file as bytes; nothing, with `problem` set to a short phrase ("cannot be opened",
/// "is larger than 16777216 bytes", ...), when it is not a readable file of at most maxBytes.
/// Reads no more than maxBytes + 1 bytes, so endless devices end too.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string& problem,
                                        std::size_t maxBytes = kTextFileLimit);

} // namespace Karst::Platform
