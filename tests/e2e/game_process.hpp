/*
 * Starts the game through the shell and hands back its exit code and whatever it wrote to stderr.
 * RunGame redirects stderr into the caller's ScratchFolder and reads it back once the process has
 * ended; ReadLines and WriteFile handle the other files a test exchanges with the game. The
 * folder's destructor deletes its contents, so reads must come before it goes out of scope.
 */
#pragma once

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

/// A fresh folder for one test's files, removed afterwards.
class ScratchFolder {
public:
    // The process id keeps test programs running side by side apart; within one process, folders
    // alive together need different names.
    explicit ScratchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("quillowby-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};

inline GameRun RunGame(const std::string& arguments, const ScratchFolder& scratch) {
    const std::string errorsFile = scratch.File("stderr.txt");
    // The arguments stay unquoted so that the shell splits them, which leaves callers to quote
    // their own paths.
    const std::string command = std::string("'") + QUILLOWBY_BINARY + "' " + arguments + " >/dev/null 2>'" + errorsFile + "'";
    const int status = std::system(command.c_str());
    GameRun run;
    // Without a normal exit there is no exit code to extract, so -1 makes a check against 0 fail.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(errorsFile);
    std::stringstream text;
    text << errors.rdbuf();
    run.errors = text.str();
    return run;
}

inline std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
