#pragma once

#include <cstdint>

// The randomness of the baker's sounds (hiss, crackle, drum noise): a small fixed-seed generator,
// so every bake writes the same bytes.
namespace Baker::Sound {

class Noise final {
public:
    /// A generator whose sequence depends only on seed (0 is taken as 1).
    explicit Noise(std::uint32_t seed);

    /// The next value, evenly spread over [-1, 1).
    float Next();
    /// The next value, evenly spread over [0, 1).
    float NextUnit();

private:
    std::uint32_t state;
};

} // namespace Baker::Sound
