/*
 * Checks how a run picks the folder it reads data from and the one it writes to, and how a single
 * data file is then found in them. Except for the working-folder test, each test builds an install
 * prefix and a build tree in a temporary folder. The choosing test passes its sources in directly,
 * while the others put a DataPaths into use and ask for one relative file. That choice outlives
 * the call that makes it, so a guard object sets it and puts the default back.
 */
#include "engine/platform/data_paths.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Karst::Platform::ChooseDataPaths;
using Karst::Platform::DataPaths;
using Karst::Platform::DataPathSources;
using Karst::Platform::ReadableDataFile;
using Karst::Platform::UseDataPaths;
using Karst::Platform::WritableDataFile;

constexpr const char* kLog = "Resource/CSV/ParamData/PlayerPosLog.csv";

// An install prefix with its program and data root, and a build tree whose program has none
// beside it.
struct Layout {
    Layout() {
        fs::create_directories(prefix / "bin");
        fs::create_directories(prefix / "share/quillowby/Resource");
        folder.Write("prefix/bin/quillowby", "program");
        fs::create_directories(build / "app");
        fs::create_directories(build / "data/Resource");
        folder.Write("build/app/quillowby", "program");
    }

    // Must stay the first member: the paths below are initialised from folder.path in declaration
    // order, and the constructor body then uses them.
    TempFolder folder;
    const fs::path prefix = folder.path / "prefix";
    const fs::path installedProgram = prefix / "bin/quillowby";
    const fs::path installedRoot = prefix / "share/quillowby";
    const fs::path build = folder.path / "build";
    const fs::path builtProgram = build / "app/quillowby";
    const fs::path builtRoot = build / "data";
    // This folder and requested are only named, never created by the constructor, so a test can
    // see who makes them.
    const fs::path home = folder.path / "home";
    const fs::path requested = folder.path / "mirror";
};

// Puts the process's folders back to the working folder after a test changed them.
struct DataPathsInUse {
    explicit DataPathsInUse(const DataPaths& paths) { UseDataPaths(paths); }
    // The write folder is an empty path, not nullopt: an empty path joined with a relative file
    // gives that file in the working folder, while nullopt would mean nothing can be written.
    ~DataPathsInUse() { UseDataPaths({{}, fs::path{}, false}); }
    // A copy's destructor would reset the folders while the original was still in use.
    DataPathsInUse(const DataPathsInUse&) = delete;
    DataPathsInUse& operator=(const DataPathsInUse&) = delete;
};

// Folds "." and ".." by text alone, so prefix/bin/../share/quillowby equals prefix/share/quillowby
// however the path was put together.
fs::path Slashless(const fs::path& path) {
    return path.lexically_normal();
}

TEST(DataPaths, EachKindOfRunReadsAndWritesItsOwnFolders) {
    const Layout at;
    const std::string xdg = (at.folder.path / "xdg").string();
    const std::string home = at.home.string();
    struct Case {
        const char* run;
        DataPathSources sources;
        fs::path root;
        std::optional<fs::path> writeFolder;
        bool installed;
    };
    // The sources are, in order: the requested folder, the program, the build's data root,
    // XDG_DATA_HOME and the home folder. A requested folder moves an installed run's root but not
    // its write folder. In the last case the data home prefix/share plus quillowby is the
    // installed root itself, so no write folder is left.
    const Case cases[] = {
        {"build tree", {{}, at.builtProgram, at.builtRoot, xdg, home}, at.builtRoot, at.builtRoot, false},
        {"build tree, --data",
         {at.requested, at.builtProgram, at.builtRoot, xdg, home},
         at.requested,
         at.requested,
         false},
        {"program of unknown place", {{}, {}, at.builtRoot, xdg, home}, at.builtRoot, at.builtRoot, false},
        {"installed, XDG_DATA_HOME",
         {{}, at.installedProgram, at.builtRoot, xdg, home},
         at.installedRoot,
         fs::path(xdg) / "quillowby",
         true},
        {"installed, no XDG_DATA_HOME",
         {{}, at.installedProgram, at.builtRoot, std::nullopt, home},
         at.installedRoot,
         at.home / ".local/share/quillowby",
         true},
        {"installed, empty XDG_DATA_HOME",
         {{}, at.installedProgram, at.builtRoot, "", home},
         at.installedRoot,
         at.home / ".local/share/quillowby",
         true},
        {"installed, relative XDG_DATA_HOME",
         {{}, at.installedProgram, at.builtRoot, "xdg", home},
         at.installedRoot,
         at.home / ".local/share/quillowby",
         true},
        {"installed, --data",
         {at.requested, at.installedProgram, at.builtRoot, xdg, home},
         at.requested,
         fs::path(xdg) / "quillowby",
         true},
        {"installed, no usable home",
         {{}, at.installedProgram, at.builtRoot, "xdg", "home"},
         at.installedRoot,
         std::nullopt,
         true},
        {"installed, data home is the install's share",
         {{}, at.installedProgram, at.builtRoot, (at.prefix / "share").string(), home},
         at.installedRoot,
         std::nullopt,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        testing::internal::CaptureStderr();
        const DataPaths paths = ChooseDataPaths(c.sources);
        // A run that cannot keep what it writes says so.
        EXPECT_EQ(testing::internal::GetCapturedStderr().empty(), c.writeFolder.has_value());
        EXPECT_EQ(Slashless(paths.root), Slashless(c.root));
        // Stops here on a mismatch, because the comparison below dereferences both optionals.
        ASSERT_EQ(paths.writeFolder.has_value(), c.writeFolder.has_value());
        if (c.writeFolder) {
            EXPECT_EQ(Slashless(*paths.writeFolder), Slashless(*c.writeFolder));
        }
        EXPECT_EQ(paths.installed, c.installed);
    }
}

// Holds only while no DataPathsInUse is alive, so it relies on the other tests having restored the
// default.
TEST(DataPaths, ARunWithoutChosenFoldersUsesTheWorkingFolder) {
    EXPECT_EQ(ReadableDataFile(kLog), fs::path(kLog));
    EXPECT_EQ(WritableDataFile(kLog), fs::path(kLog));
}

TEST(DataPaths, ThePlayersCopyIsReadBeforeTheInstalledOne) {
    const Layout at;
    const fs::path user = at.folder.path / "user";
    const DataPathsInUse use({at.installedRoot, user, true});
    // The layout holds no such log, so the installed path is the answer even when neither copy
    // exists.
    EXPECT_EQ(ReadableDataFile(kLog), at.installedRoot / kLog);
    fs::create_directories((user / kLog).parent_path());
    at.folder.Write(("user" / fs::path(kLog)).string(), "PosX\n");
    EXPECT_EQ(ReadableDataFile(kLog), user / kLog);
}

TEST(DataPaths, WritingMakesThePlayersFoldersForTheOwnerAlone) {
    const Layout at;
    const fs::path user = at.home / ".local/share/quillowby";
    const DataPathsInUse use({at.installedRoot, user, true});
    EXPECT_EQ(WritableDataFile(kLog), user / kLog);
    // The home folder did not exist before the call, so its mode too comes from WritableDataFile.
    for (const fs::path& made : {at.home, user, (user / kLog).parent_path()}) {
        SCOPED_TRACE(made.string());
        struct stat status {};
        ASSERT_EQ(::stat(made.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
    }
}

TEST(DataPaths, NothingIsWrittenWithoutAFolderToWriteIn) {
    const Layout at;
    {
        const DataPathsInUse use({at.installedRoot, std::nullopt, true});
        EXPECT_EQ(WritableDataFile(kLog), std::nullopt);
        EXPECT_EQ(ReadableDataFile(kLog), at.installedRoot / kLog);
    }
    // A file where the player's folder should be.
    const fs::path blocked = at.folder.Write("blocked", "a file");
    // No folder can be made below a regular file, whatever the user's permissions, so this failure
    // does not depend on who runs the test.
    const DataPathsInUse use({at.installedRoot, blocked / "quillowby", true});
    testing::internal::CaptureStderr();
    EXPECT_EQ(WritableDataFile(kLog), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot make the folder"), std::string::npos);
}

} // namespace
