#pragma once

#include <string>

// One entry of a sound list as people write them: a block per sound, spaces around the signs.
inline std::string SoundListEntry(const std::string& name, const std::string& file,
                                  const std::string& volume = "1.0") {
    return "<sound>\n  <name = \"" + name + "\" />\n  <file = \"" + file + "\" />\n  <volume = \"" + volume +
           "\" />\n</sound>\n";
}
