#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

// A fresh folder under the system's temporary folder for one test's files, removed afterwards.
class TempFolder final {
public:
    TempFolder() : path(UniquePath()) { std::filesystem::create_directories(path); }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// Writes the bytes exactly as given (no line-end translation) and returns the file's path.
    std::filesystem::path Write(const std::string& name, std::string_view contents) const {
        const std::filesystem::path file = path / name;
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

    /// The path a file of this name has in the folder, as text.
    std::string File(const std::string& name) const { return (path / name).string(); }

    const std::filesystem::path path;

private:
    static std::filesystem::path UniquePath() {
        std::random_device randomDevice;
        const std::string name =
            "quillowby-test-" + std::to_string(randomDevice()) + std::to_string(randomDevice());
        return std::filesystem::temp_directory_path() / name;
    }
};

/// The bytes of a file, or an empty string when it cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}
