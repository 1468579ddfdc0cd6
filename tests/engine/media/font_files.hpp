#pragma once

#include <filesystem>
#include <string>

// The Japanese font the game ships, as installed on the build machine; the game's own copy is
// made from this file.
inline const std::string kInstalledGameFont = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";

inline bool GameFontInstalled() {
    return std::filesystem::is_regular_file(kInstalledGameFont);
}

/// "Good morning, let's do our best today too": a Japanese line of 21 characters and no spaces.
inline const std::string kJapaneseLine = "おはようございます今日も一日頑張りましょう";
