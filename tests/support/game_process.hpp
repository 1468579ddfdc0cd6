#pragma once

#include "tests/support/scratch_data_root.hpp"
#include "tests/support/temp_folder.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

// Runs the game binary as a player or a CI job would, and collects what it left behind.
struct GameRun {
    int exitCode = -1;
    std::string errors;
};

/// Runs the game through the shell on a mirror of the data root in `scratch`; `after` is shell
/// text that follows the game's command line (such as "& sleep 1; kill -TERM $!; wait $!" to stop it).
/// A game still running after `timeoutSeconds` is stopped and the run fails. `launcher`, when
/// given, is a command that runs the game (such as one that drops root's rights).
inline GameRun RunGameThen(const std::string& arguments, const std::string& after, const TempFolder& scratch,
                           int timeoutSeconds = 60, const std::string& launcher = "") {
    const std::string errorsFile = scratch.File("stderr.txt");
    const std::string dataRoot = MirrorDataRoot(scratch.path).string();
    // A game that fails to stop must fail its test, not hang the whole run; one that ignores the
    // stop request (SIGTERM, which the game answers by shutting down) is killed soon after.
    const std::string command = "timeout -k 10 " + std::to_string(timeoutSeconds) + " " + launcher + " '" +
                                QUILLOWBY_BINARY + "' --data '" + dataRoot + "' " + arguments +
                                " >/dev/null 2>'" + errorsFile + "' " + after;
    const int status = std::system(command.c_str());
    GameRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(errorsFile);
    std::stringstream text;
    text << errors.rdbuf();
    run.errors = text.str();
    return run;
}

inline GameRun RunGame(const std::string& arguments, const TempFolder& scratch) {
    return RunGameThen(arguments, "", scratch);
}

inline std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}
