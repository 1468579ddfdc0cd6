#include "tests/support/temp_folder.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <utility>
#include <vector>

// The game as a player installs it: `cmake --install` into a fresh prefix, then the installed
// program run the way a desktop starts it, with its own home folder.

namespace {

namespace fs = std::filesystem;

constexpr const char* kLog = "Resource/CSV/ParamData/PlayerPosLog.csv";
const std::string kAppId = QUILLOWBY_APP_ID;

int ExitCodeOf(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs a system tool as a player's shell would: without the sanitizer runtime the sanitizer
/// builds preload into every process of their tests (a tool of the system was not built for it and
/// may hang under it), and never for more than a minute.
int ExitCodeOfTool(const std::string& commandLine) {
    return ExitCodeOf("env -u LD_PRELOAD timeout 60 " + commandLine);
}

bool HasCommand(const std::string& name) {
    return ExitCodeOf("command -v " + name + " >/dev/null 2>&1") == 0;
}

/// What a change to a file would alter: its kind, size, permissions and modification time.
struct EntryState {
    fs::file_type type;
    std::uintmax_t size;
    mode_t mode;
    std::int64_t modifiedNanoseconds;
    bool operator==(const EntryState&) const = default;
};

/// Every file and folder under `root`, with its state: a listing two runs can be compared by.
std::map<std::string, EntryState> Listing(const fs::path& root) {
    std::map<std::string, EntryState> listing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        struct stat status {};
        if (::lstat(entry.path().c_str(), &status) != 0) {
            continue;
        }
        listing[entry.path().lexically_relative(root).string()] = {
            entry.symlink_status().type(), static_cast<std::uintmax_t>(status.st_size), status.st_mode,
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
    }
    return listing;
}

/// The width and height a PNG file's header states; nothing when the file is no PNG.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(const fs::path& file) {
    const std::string bytes = ReadWholeFile(file);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        return std::nullopt;
    }
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    return std::make_pair(word(16), word(20));
}

/// The first traced frame with the player in it; empty when there is none.
std::string FirstPlayerLine(const fs::path& trace) {
    std::ifstream file(trace);
    for (std::string line; std::getline(file, line);) {
        if (line.find("\"player\":{") != std::string::npos) {
            return line;
        }
    }
    return {};
}

float PlayerX(const std::string& line) {
    const std::regex field("\"player\":\\{\"x\":([-0-9.e]+)");
    std::smatch found;
    return std::regex_search(line, found, field) ? std::stof(found[1]) : 0.0f;
}

// One install for the whole suite: the prefix is only read (and a test that changed it fails).
class Installed : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<TempFolder>();
        const std::string command = std::string("'") + QUILLOWBY_CMAKE + "' --install '" +
                                    QUILLOWBY_BUILD_DIR + "' --prefix '" + Prefix().string() + "' >'" +
                                    folder->File("install.log") + "' 2>&1";
        installExitCode = ExitCodeOf(command);
    }
    static void TearDownTestSuite() {
        folder.reset();
    }
    void SetUp() override { ASSERT_EQ(installExitCode, 0) << ReadWholeFile(folder->path / "install.log"); }

    static fs::path Prefix() { return folder->path / "prefix"; }

    /// Runs the installed game as a player would start it, in a home folder of this test's own;
    /// `environment` is shell text setting the variables of the run.
    static int RunInstalledGame(const std::string& environment, const std::string& arguments,
                                const fs::path& home) {
        fs::create_directories(home);
        // A game that fails to stop must fail its test, not hang the whole run. It starts in the
        // home folder, as a desktop starts it.
        const std::string command = "cd '" + home.string() + "' && env -u XDG_DATA_HOME HOME='" +
                                    home.string() + "' " + environment + " timeout 120 '" +
                                    (Prefix() / "bin/quillowby").string() +
                                    "' --headless --uncapped --mute --start play " + arguments +
                                    " >/dev/null 2>'" + (home / "stderr.txt").string() + "'";
        return ExitCodeOf(command);
    }

    static inline std::unique_ptr<TempFolder> folder;
    static inline int installExitCode = -1;
};

TEST_F(Installed, ThePrefixHoldsTheProgramItsDataAndTheDesktopFiles) {
    const fs::path share = Prefix() / "share";
    const fs::path files[] = {
        Prefix() / "bin/quillowby",
        share / "quillowby/Data/Font/mofuji.ttf",
        share / "quillowby/Resource/CSV/ParamData/PlayerParam.csv",
        share / ("applications/" + kAppId + ".desktop"),
        share / ("metainfo/" + kAppId + ".metainfo.xml"),
        share / ("icons/hicolor/scalable/apps/" + kAppId + ".svg"),
    };
    for (const fs::path& file : files) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
    EXPECT_NE(fs::status(Prefix() / "bin/quillowby").permissions() & fs::perms::others_exec, fs::perms::none);
    for (const std::uint32_t size : {48u, 128u, 256u}) {
        const std::string side = std::to_string(size);
        const fs::path icon = share / "icons/hicolor" / (side + "x" + side) / "apps" / (kAppId + ".png");
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
}

TEST_F(Installed, TheDataHoldsWhatTheGameReadsAndNothingARunWrote) {
    const fs::path data = Prefix() / "share/quillowby";
    std::vector<std::string> topLevel;
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
        topLevel.push_back(entry.path().filename().string());
    }
    std::sort(topLevel.begin(), topLevel.end());
    EXPECT_EQ(topLevel, (std::vector<std::string>{"Data", "Resource"}));
    EXPECT_FALSE(fs::exists(data / kLog));
}

TEST_F(Installed, TheDesktopEntryPassesItsValidator) {
    if (!HasCommand("desktop-file-validate")) {
        GTEST_SKIP() << "desktop-file-validate is not installed (script/bootstrap installs it)";
    }
    const fs::path entry = Prefix() / "share/applications" / (kAppId + ".desktop");
    EXPECT_EQ(ExitCodeOfTool("desktop-file-validate '" + entry.string() + "'"), 0);
}

TEST_F(Installed, TheMetadataPassesItsValidator) {
    if (!HasCommand("appstreamcli")) {
        GTEST_SKIP() << "appstreamcli is not installed (script/bootstrap installs it)";
    }
    const fs::path metadata = Prefix() / "share/metainfo" / (kAppId + ".metainfo.xml");
    EXPECT_EQ(ExitCodeOfTool("appstreamcli validate --no-net '" + metadata.string() + "' >/dev/null"), 0);
}

TEST_F(Installed, AnInstalledRunWritesOnlyInThePlayersDataFolder) {
    const TempFolder homes;
    const fs::path home = homes.path / "home";
    const fs::path xdg = homes.path / "xdg";
    struct Case {
        std::string environment;
        fs::path logFolder;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME='" + xdg.string() + "'", xdg / "quillowby"},
        {"", home / ".local/share/quillowby"},
        // The base directory convention ignores a relative folder.
        {"XDG_DATA_HOME=relative", home / ".local/share/quillowby"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        fs::remove_all(home);
        fs::remove_all(xdg);
        const auto before = Listing(Prefix());
        ASSERT_EQ(RunInstalledGame(c.environment, "--frames 300", home), 0)
            << ReadWholeFile(home / "stderr.txt");
        EXPECT_TRUE(fs::is_regular_file(c.logFolder / kLog));
        EXPECT_EQ(fs::status(c.logFolder).permissions(), fs::perms::owner_all);
        EXPECT_FALSE(fs::exists(home / "relative"));
        EXPECT_TRUE(Listing(Prefix()) == before) << "the run changed the install prefix";
    }
}

TEST_F(Installed, TheLogInThePlayersFolderStartsTheNextRun) {
    const TempFolder homes;
    const fs::path home = homes.path / "home";
    const fs::path ownLog = home / ".local/share/quillowby" / kLog;
    fs::create_directories(ownLog.parent_path());
    std::ofstream(ownLog)
        << "PosX,PosY,PosZ,DepthLevel,LogSpawn\nfloat,float,float,float,float\n-20,60,0,0,1\n";
    const fs::path trace = homes.path / "trace.jsonl";
    ASSERT_EQ(RunInstalledGame("", "--frames 3 --trace '" + trace.string() + "'", home), 0)
        << ReadWholeFile(home / "stderr.txt");
    const std::string line = FirstPlayerLine(trace);
    ASSERT_FALSE(line.empty());
    EXPECT_NEAR(PlayerX(line), -20.0f, 0.5f);
}

} // namespace
