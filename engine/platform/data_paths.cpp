#include "engine/platform/data_paths.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sys/stat.h>
#include <system_error>

namespace Karst::Platform {

namespace {

/// Every data root holds this folder; beside an installed program it marks the install.
constexpr const char* kDataRootMark = "Resource";
/// The user's data folder when $XDG_DATA_HOME is unusable.
constexpr const char* kDefaultDataHomeUnderHome = ".local/share";
/// The folders the game makes for the player's files are the player's alone, as the base
/// directory convention asks of the data home.
constexpr mode_t kUserFolderMode = 0700;

/// A variable the base directory convention accepts: set, and an absolute path (a relative one
/// is to be ignored).
std::optional<std::filesystem::path> AbsoluteOrNothing(const std::optional<std::string>& value) {
    if (!value || value->empty() || !std::filesystem::path(*value).is_absolute()) {
        return std::nullopt;
    }
    return std::filesystem::path(*value);
}

std::optional<std::filesystem::path> UserDataFolder(const DataPathSources& sources) {
    if (const auto dataHome = AbsoluteOrNothing(sources.xdgDataHome)) {
        return *dataHome / kUserDataFolderName;
    }
    if (const auto home = AbsoluteOrNothing(sources.home)) {
        return *home / kDefaultDataHomeUnderHome / kUserDataFolderName;
    }
    return std::nullopt;
}

bool LiesInside(const std::filesystem::path& folder, const std::filesystem::path& root) {
    std::error_code error;
    const std::filesystem::path relative =
        std::filesystem::weakly_canonical(folder, error)
            .lexically_relative(std::filesystem::weakly_canonical(root, error));
    return !relative.empty() && *relative.begin() != "..";
}

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

/// Makes every missing folder of `folder`, owner only; false with the reason on stderr.
bool MakeFolders(const std::filesystem::path& folder) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), kUserFolderMode) != 0 && errno != EEXIST) {
            std::cerr << "quillowby: cannot make the folder " << made.string() << ": " << std::strerror(errno)
                      << "; nothing is kept there\n";
            return false;
        }
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::cerr << "quillowby: " << folder.string() << " is not a folder; nothing is kept there\n";
        return false;
    }
    return true;
}

/// The folders of this process; by default the working folder for both reading and writing.
DataPaths& CurrentDataPaths() {
    static DataPaths paths{{}, std::filesystem::path{}, false};
    return paths;
}

} // namespace

DataPaths ChooseDataPaths(const DataPathSources& sources) {
    DataPaths paths;
    const std::filesystem::path installedRoot =
        (sources.program.parent_path() / kInstalledDataFromProgram).lexically_normal();
    std::error_code error;
    paths.installed =
        !sources.program.empty() && std::filesystem::is_directory(installedRoot / kDataRootMark, error);
    if (!sources.requestedRoot.empty()) {
        paths.root = sources.requestedRoot;
    } else {
        paths.root = paths.installed ? installedRoot : sources.builtRoot;
    }
    if (!paths.installed) {
        paths.writeFolder = paths.root;
        return paths;
    }
    paths.writeFolder = UserDataFolder(sources);
    if (!paths.writeFolder) {
        std::cerr << "quillowby: neither XDG_DATA_HOME nor HOME names an absolute folder; "
                     "nothing this run writes is kept\n";
    } else if (LiesInside(*paths.writeFolder, paths.root)) {
        std::cerr << "quillowby: the data folder " << paths.writeFolder->string()
                  << " lies inside the installed data; nothing this run writes is kept\n";
        paths.writeFolder.reset();
    }
    return paths;
}

DataPathSources DataPathSourcesOfProcess(const std::filesystem::path& requestedRoot,
                                         const std::filesystem::path& builtRoot) {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        program.clear();
    }
    return {requestedRoot, program, builtRoot, Variable("XDG_DATA_HOME"), Variable("HOME")};
}

void UseDataPaths(const DataPaths& paths) {
    CurrentDataPaths() = paths;
}

std::filesystem::path ReadableDataFile(const std::filesystem::path& relative) {
    const DataPaths& paths = CurrentDataPaths();
    if (paths.writeFolder && *paths.writeFolder != paths.root) {
        const std::filesystem::path written = *paths.writeFolder / relative;
        std::error_code error;
        if (std::filesystem::exists(written, error)) {
            return written;
        }
    }
    return paths.root / relative;
}

std::optional<std::filesystem::path> WritableDataFile(const std::filesystem::path& relative) {
    const DataPaths& paths = CurrentDataPaths();
    if (!paths.writeFolder) {
        return std::nullopt;
    }
    const std::filesystem::path file = *paths.writeFolder / relative;
    // The data root holds its folders already; only the player's own folder starts empty.
    const bool inRoot = *paths.writeFolder == paths.root;
    if (!inRoot && file.has_parent_path() && !MakeFolders(file.parent_path())) {
        return std::nullopt;
    }
    return file;
}

} // namespace Karst::Platform
