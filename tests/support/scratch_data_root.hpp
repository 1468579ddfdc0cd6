#pragma once

#include "engine/data/csv_writer.hpp"

#include <filesystem>

// A private data root for one test that plays: the build's data root mirrored into a folder of
// the test's own, every folder made anew and every file linked. What the run writes (the
// player's position log, replaced whole through a rename) lands in the mirror, so tests that play
// side by side never share a file and the build's data root stays as the build left it. The
// position log is left out, so no test starts from a place a developer logged. Runs in the same
// folder share one mirror, as runs of an installed game share its data.
inline std::filesystem::path MirrorDataRoot(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path source = QUILLOWBY_DATA_ROOT;
    const fs::path mirror = folder / "data";
    if (fs::exists(mirror)) {
        return mirror;
    }
    fs::create_directories(mirror);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path relative = entry.path().lexically_relative(source);
        if (entry.is_directory()) {
            fs::create_directories(mirror / relative);
        } else if (relative != fs::path(kPlayerPosLogPath)) {
            fs::create_symlink(entry.path(), mirror / relative);
        }
    }
    return mirror;
}
