#pragma once

#include "engine/platform/render_device.hpp"

#include <epoxy/gl.h>

#include <array>

// The built-in program for draws that apply no effect of their own: diffuse colour (times
// the texture, once textures exist) with the alpha test of the render states.
namespace Karst::Platform {

class GlQuadProgram final {
public:
    /// Compiles the program and makes its vertex buffer; false (reason on stderr) on failure.
    bool Create();
    void Destroy();
    /// Draws a fan of four vertices given in back-buffer pixels.
    void DrawScreenFan(const std::array<ScreenVertex, 4>& fan, int backBufferWidth, int backBufferHeight,
                       const RenderStates& states);

private:
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLint transformLocation = -1;
    GLint alphaFunctionLocation = -1;
    GLint alphaReferenceLocation = -1;
};

} // namespace Karst::Platform
