#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

// A character's skin as the baker builds it: triangles in model space, each vertex held wholly
// by one bone (the characters are paper puppets whose pieces do not stretch), coloured by where
// its texture coordinates fall in the character's palette picture.
namespace Baker::Models {

struct ModelVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    /// v = 0 at the top of the picture, as the game's models read it.
    glm::vec2 texCoord{0.0f};
    /// Index into the skeleton's bones.
    int bone = 0;
};

struct ModelMesh {
    std::vector<ModelVertex> vertices;
    /// Three per triangle, each wound clockwise seen from outside (the model's front faces).
    std::vector<std::uint32_t> indices;
    /// The palette picture's file name, beside the model.
    std::string textureFile;
};

} // namespace Baker::Models
