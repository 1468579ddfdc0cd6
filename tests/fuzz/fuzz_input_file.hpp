#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

// The readers that take only a path see the fuzzer's bytes as a file: one file in a folder of the
// process's own, rewritten for every input, so a reader is fuzzed through its real API, reading
// and all. The folder lies in memory (/dev/shm) where there is one: a million inputs written to
// disk take fifteen times as long.
class FuzzInputFile final {
public:
    /// A file named `name` (its extension can matter to the reader) in a fresh folder.
    explicit FuzzInputFile(const std::string& name) : folder(UniqueFolder()), path(folder / name) {
        std::filesystem::create_directories(folder);
    }
    ~FuzzInputFile() {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    /// Replaces the file's contents with exactly these bytes and gives its path.
    const std::filesystem::path& Write(const std::uint8_t* data, std::size_t size) const {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path;
    }

private:
    static constexpr const char* kMemoryFolder = "/dev/shm";

    static std::filesystem::path UniqueFolder() {
        std::random_device randomDevice;
        std::error_code error;
        const std::filesystem::path parent = std::filesystem::is_directory(kMemoryFolder, error)
                                                 ? std::filesystem::path(kMemoryFolder)
                                                 : std::filesystem::temp_directory_path();
        return parent / ("quillowby-fuzz-" + std::to_string(randomDevice()) + std::to_string(randomDevice()));
    }

    const std::filesystem::path folder;
    const std::filesystem::path path;
};
