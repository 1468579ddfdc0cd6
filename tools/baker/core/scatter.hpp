#pragma once

#include <cstdint>
#include <string_view>

// The baker's only source of chance: a small generator seeded from a name, so every picture gets
// the same specks, scraps and sparks on every bake and on every machine.
namespace Baker {

class Scatter final {
public:
    /// A generator whose sequence depends only on seedName.
    explicit Scatter(std::string_view seedName);

    /// The next number in [0, 1).
    double Next();
    /// The next number in [low, high).
    double Between(double low, double high) { return low + (high - low) * Next(); }

private:
    std::uint64_t state;
};

} // namespace Baker
