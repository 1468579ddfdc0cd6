/*
 * Replaces a file's whole contents in one call, making folders first and judging success last.
 */
#include "tools/baker/core/output_file.hpp"

#include <fstream>
#include <iostream>
#include <system_error>

namespace Baker {

bool WriteOutputFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk shows in the stream's state before it is tested.
    stream.close();
    if (error || !stream) {
        std::cerr << "quillowby_baker: cannot write " << file.string() << '\n';
        return false;
    }
    return true;
}

} // namespace Baker
