#include "engine/platform/text_file.hpp"

#include <algorithm>
#include <fstream>

namespace Karst::Platform {

namespace {

/// Bytes read at a time: large enough to be quick, small enough to stop soon after the limit.
constexpr std::size_t kChunkBytes = 64 * 1024;

} // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string& problem,
                                        std::size_t maxBytes) {
    std::error_code ignored;
    // A folder opens like a file on Linux and reads as empty.
    if (std::filesystem::is_directory(path, ignored)) {
        problem = "is a folder";
        return std::nullopt;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        problem = "cannot be opened";
        return std::nullopt;
    }
    std::string text;
    // One byte past the limit is enough to know the file is too large.
    while (stream && text.size() <= maxBytes) {
        const std::size_t wanted = std::min(kChunkBytes, maxBytes + 1 - text.size());
        const std::size_t before = text.size();
        text.resize(before + wanted);
        stream.read(text.data() + before, static_cast<std::streamsize>(wanted));
        text.resize(before + static_cast<std::size_t>(stream.gcount()));
    }
    if (text.size() > maxBytes) {
        problem = "is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    if (stream.bad()) {
        problem = "could not be read to the end";
        return std::nullopt;
    }
    return text;
}

} // namespace Karst::Platform
