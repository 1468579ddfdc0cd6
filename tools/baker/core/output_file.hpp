#pragma once

#include <filesystem>
#include <string_view>

// Every file the baker writes goes through here: its folder is made first, and a file that
// cannot be written is reported on stderr.
namespace Baker {

/// Writes bytes as the whole of file, making its folders; false (with a message) when it cannot.
bool WriteOutputFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace Baker
