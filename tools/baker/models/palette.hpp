#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

// A character's colours as one small picture of flat swatches: the game's model shader takes
// a model's colours from its picture, so every piece of paper picks its colour by where its
// texture coordinates fall.
namespace Baker::Models {

struct Swatch {
    std::string name;
    glm::vec3 colour{1.0f};
};

class Palette final {
public:
    /// The swatches in picture order (at most 64; more are dropped with a message on stderr).
    explicit Palette(std::vector<Swatch> swatches);

    /// The middle of the named swatch; an unknown name gives the first swatch and a message on stderr.
    glm::vec2 TexCoordOf(const std::string& name) const;
    /// Writes the picture as a PNG file; false (reason on stderr) when it cannot.
    bool WritePng(const std::filesystem::path& file) const;

private:
    std::vector<Swatch> swatches;
};

} // namespace Baker::Models
