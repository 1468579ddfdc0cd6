#pragma once

#include <optional>
#include <string>

// Finds an installed font when the game's own font file cannot be used, so the assistant
// still speaks in a font that has the Japanese characters.
namespace Karst::Platform {

/// A font face on disk: the file, and the face's number inside a collection (.ttc) file.
struct FontLocation {
    std::string file;
    int faceIndex = 0;
};

/// The installed font that best covers language (a code such as "ja"), the family familyName
/// first if it is installed and covers it; nothing when no installed font covers the language.
/// Answers are remembered, so asking again costs nothing.
std::optional<FontLocation> FindSystemFont(const std::string& language, const std::string& familyName);

} // namespace Karst::Platform
