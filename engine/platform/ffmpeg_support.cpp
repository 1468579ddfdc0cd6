/*
 * Turns FFmpeg error codes into text and silences the library's log, the latter once per process
 * however often it is asked for.
 */
#include "engine/platform/ffmpeg_support.hpp"

#include <array>

namespace Karst::Platform::Ffmpeg {

std::string ErrorText(int code) {
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    av_strerror(code, text.data(), text.size());
    return text.data();
}

void QuietLibraryLog() {
    static const bool quieted = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quieted;
}

} // namespace Karst::Platform::Ffmpeg
