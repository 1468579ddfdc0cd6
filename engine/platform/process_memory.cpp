#include "engine/platform/process_memory.hpp"

#include <fstream>
#include <unistd.h>

namespace Karst::Platform {

std::optional<std::int64_t> ResidentKilobytes() {
    // statm counts pages: total program size first, then the resident part.
    std::ifstream statm("/proc/self/statm");
    std::int64_t sizePages = 0;
    std::int64_t residentPages = 0;
    const long pageBytes = sysconf(_SC_PAGESIZE);
    if (!(statm >> sizePages >> residentPages) || pageBytes <= 0) {
        return std::nullopt;
    }
    return residentPages * (pageBytes / 1024);
}

} // namespace Karst::Platform
