#pragma once

#include <glm/vec4.hpp>

// The colours a model file gives one subset of a mesh. Drawing without a shader is unlit, as
// on the original device with lighting off, so only shaders ever see them.
namespace Karst::DirectX {

struct Material {
    glm::vec4 diffuse{1.0f};
    /// Always equal to diffuse once loaded.
    glm::vec4 ambient{1.0f};
    glm::vec4 specular{0.0f};
    glm::vec4 emissive{0.0f};
    float power = 0.0f;
};

/// The material of a mesh whose file names none: mid grey, diffuse alpha 0.
inline constexpr glm::vec4 kDefaultMaterialDiffuse{0.5f, 0.5f, 0.5f, 0.0f};

} // namespace Karst::DirectX
