#pragma once

#include "engine/platform/render_states.hpp"

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include <string>

// The shading of draws that apply no effect of their own, as the fixed pipeline does it:
// texture stage 0 combines the texel and the diffuse colour, then the alpha test.
namespace Karst::Platform {

class GlBuiltInProgram final {
public:
    /// False with the reason in log when the driver refuses it.
    bool Create(std::string& log);
    void Destroy();
    /// Makes the program current with the states and transform of the next draw.
    void Use(const RenderStates& states, const glm::mat4& transform, bool screenSpace, float targetWidth,
             float targetHeight, bool hasTexture);

private:
    GLuint program = 0;
    GLint transform = -1;
    GLint screenSpace = -1;
    GLint targetSize = -1;
    GLint hasTexture = -1;
    GLint colourOperation = -1;
    GLint alphaOperation = -1;
    GLint alphaFunction = -1;
    GLint alphaReference = -1;
};

} // namespace Karst::Platform
