#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where the game reads its data and where it keeps what it writes between runs. A program run
// from its build tree reads and writes the data root it was built with, so a developer edits the
// files the game writes where they always were. An installed program reads the data installed
// beside it and writes under the player's own data folder, never into its install prefix, which
// may be shared between users, read-only, or owned by root.
namespace Karst::Platform {

/// The installed data root, relative to the folder of the installed program.
inline constexpr const char* kInstalledDataFromProgram = "../share/quillowby";
/// The game's own folder under the user's data folder.
inline constexpr const char* kUserDataFolderName = "quillowby";

/// What the folders are chosen from: the command line, the program's place and the environment.
struct DataPathSources {
    /// The data root asked for on the command line, absolute; empty when none was.
    std::filesystem::path requestedRoot;
    /// The running program's file, absolute; empty when it cannot be told.
    std::filesystem::path program;
    /// The data root of the build tree the program was built in.
    std::filesystem::path builtRoot;
    /// $XDG_DATA_HOME, when set.
    std::optional<std::string> xdgDataHome;
    /// $HOME, when set.
    std::optional<std::string> home;
};

/// The folders one run of the game uses.
struct DataPaths {
    /// The folder that holds Resource/ and Data/; the game runs inside it.
    std::filesystem::path root;
    /// Where the files the game writes go, under the same relative paths as in the root; nothing
    /// when an installed run has no folder of the player's to write in (then nothing is written).
    std::optional<std::filesystem::path> writeFolder;
    /// The program runs from an install rather than from its build tree.
    bool installed = false;
};

/// Chooses the folders: a program with a data root at `kInstalledDataFromProgram` beside it is
/// installed, reads that root (or the requested one) and writes in "$XDG_DATA_HOME/quillowby",
/// or "$HOME/.local/share/quillowby" when XDG_DATA_HOME is unset, empty or relative; a folder
/// inside the data root is never written in. Any other program reads and writes the requested
/// root, else the built one.
DataPaths ChooseDataPaths(const DataPathSources& sources);

/// The sources of this process: its program file from /proc/self/exe and the environment.
DataPathSources DataPathSourcesOfProcess(const std::filesystem::path& requestedRoot,
                                         const std::filesystem::path& builtRoot);

/// Makes `paths` the folders of the rest of the process. Until it is called the game reads and
/// writes relative to the working folder.
void UseDataPaths(const DataPaths& paths);

/// Where to read the file the game also writes at `relative`: the written copy when there is one,
/// else the data root's.
std::filesystem::path ReadableDataFile(const std::filesystem::path& relative);

/// Where to write the file at `relative`; outside the data root its missing folders are made, for
/// the owner alone (0700). Nothing when there is no folder to write in (said when the folders were
/// chosen) or a folder cannot be made (said here, on stderr).
std::optional<std::filesystem::path> WritableDataFile(const std::filesystem::path& relative);

} // namespace Karst::Platform
