#include "tools/baker/sound/noise.hpp"

namespace Baker::Sound {
namespace {

constexpr float kTwoToThe24 = 16777216.0f;

} // namespace

Noise::Noise(std::uint32_t seed) : state(seed == 0 ? 1 : seed) {}

float Noise::NextUnit() {
    // xorshift32: tiny, fast and the same on every machine.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / kTwoToThe24;
}

float Noise::Next() { return NextUnit() * 2.0f - 1.0f; }

} // namespace Baker::Sound
