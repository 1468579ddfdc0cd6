#include "tools/baker/core/scatter.hpp"

namespace Baker {

Scatter::Scatter(std::string_view seedName) : state(1469598103934665603ULL) {
    for (const char letter : seedName) {
        state = (state ^ static_cast<unsigned char>(letter)) * 1099511628211ULL;
    }
    if (state == 0) {
        state = 0x9E3779B97F4A7C15ULL;
    }
}

double Scatter::Next() {
    // xorshift64*: plenty for specks of paper, and the same on every compiler.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    const std::uint64_t mixed = state * 2685821657736338717ULL;
    return static_cast<double>(mixed >> 11) / 9007199254740992.0;
}

} // namespace Baker
