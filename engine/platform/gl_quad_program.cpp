/*
 * Draws four-cornered screen-space fans in their vertex colour, with the alpha test done in the
 * fragment shader. Create links the program and records the vertex format in a vertex array; it
 * must succeed, with a GL context current, before DrawScreenFan is called. Each draw packs the
 * four vertices, sets the uniforms and overwrites the same small buffer. Blending, depth and the
 * target are left as the caller set them, and Destroy releases the GL objects.
 */
#include "engine/platform/gl_quad_program.hpp"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include <cstddef>
#include <iostream>
#include <string>

namespace Karst::Platform {
namespace {

// Matrices arrive in the engine's layout, where p x M is the same product as GLSL's M * p.
// Depth arrives in 0..1 and is moved to OpenGL's -1..1 here, once for every draw.
constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 uv;
uniform mat4 transform;
out vec4 diffuse;
out vec2 texel;
void main() {
    vec4 clip = transform * vec4(position, 1.0);
    clip.z = 2.0 * clip.z - clip.w;
    gl_Position = clip;
    diffuse = colour;
    texel = uv;
}
)";

// alphaFunction: 0 never, 1 less, 2 equal, 3 less-equal, 4 greater, 5 not-equal,
// 6 greater-equal, 7 always (the test off).
constexpr const char* kFragmentSource = R"(#version 330 core
in vec4 diffuse;
in vec2 texel;
uniform int alphaFunction;
uniform float alphaReference;
out vec4 fragment;
bool PassesAlphaTest(float a) {
    if (alphaFunction == 0) return false;
    if (alphaFunction == 1) return a < alphaReference;
    if (alphaFunction == 2) return a == alphaReference;
    if (alphaFunction == 3) return a <= alphaReference;
    if (alphaFunction == 4) return a > alphaReference;
    if (alphaFunction == 5) return a != alphaReference;
    if (alphaFunction == 6) return a >= alphaReference;
    return true;
}
void main() {
    vec4 colour = diffuse;
    // Compare in whole steps of 1/255, as an 8-bit alpha test does.
    if (!PassesAlphaTest(floor(colour.a * 255.0 + 0.5))) discard;
    fragment = colour;
}
)";

// Returns 0 on failure. The log buffer has a fixed size, so longer messages are cut, and printing
// through c_str stops at the terminator instead of writing out the padding.
GLuint CompileShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        std::string log(1024, '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        std::cerr << "quillowby: built-in shader does not compile: " << log.c_str() << '\n';
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

/// Pixels (x right, y down) to clip space, with depth kept in 0..1.
glm::mat4 ScreenToClip(int width, int height) {
    // glm indexes columns first, so matrix[3] is the translation. With a width of 800, x = 400
    // gives 400 * 2 / 800 - 1 = 0, the centre; y = 0 gives 1, the top, and y = height gives -1.
    glm::mat4 matrix(1.0f);
    matrix[0][0] = 2.0f / static_cast<float>(width);
    matrix[1][1] = -2.0f / static_cast<float>(height);
    matrix[3][0] = -1.0f;
    matrix[3][1] = 1.0f;
    return matrix;
}

// The cast relies on CompareFunction being numbered in the order the fragment shader tests. A
// disabled test becomes 7, which passes every pixel.
int AlphaFunctionCode(const RenderStates& states) {
    return states.alphaTestEnable ? static_cast<int>(states.alphaFunction) : 7;
}

// The layout the buffer is read with: position at byte 0, colour at 12, texel coordinates at 16,
// 24 bytes in all. The attribute pointers in Create take their offsets and stride from it.
struct PackedVertex {
    float x, y, z;
    std::uint32_t colour;
    float u, v;
};

} // namespace

bool GlQuadProgram::Create() {
    const GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, kVertexSource);
    const GLuint fragmentShader = CompileShader(GL_FRAGMENT_SHADER, kFragmentSource);
    if (vertexShader == 0 || fragmentShader == 0) {
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::cerr << "quillowby: built-in shader does not link\n";
        return false;
    }
    transformLocation = glGetUniformLocation(program, "transform");
    alphaFunctionLocation = glGetUniformLocation(program, "alphaFunction");
    alphaReferenceLocation = glGetUniformLocation(program, "alphaReference");

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Room for one fan, 4 * 24 = 96 bytes, allocated once without contents; DrawScreenFan fills
    // it.
    glBufferData(GL_ARRAY_BUFFER, sizeof(PackedVertex) * 4, nullptr, GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, x)));
    // ARGB words are B, G, R, A bytes in memory: exactly what GL_BGRA reads.
    glEnableVertexAttribArray(1);
    // Normalising turns bytes 0..255 into 0..1, and GL accepts the GL_BGRA order only with it on.
    // The word 0x80FF0000 arrives as red 1, green 0, blue 0, alpha 128/255.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, u)));
    glBindVertexArray(0);
    return true;
}

void GlQuadProgram::Destroy() {
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(program);
    // With the names back at 0 a second Destroy does nothing, since GL ignores deletes of 0.
    program = vertexArray = vertexBuffer = 0;
}

// The corners must follow one another around the edge: the fan is drawn as triangles 0-1-2 and
// 0-2-3.
void GlQuadProgram::DrawScreenFan(const std::array<ScreenVertex, 4>& fan, int backBufferWidth,
                                  int backBufferHeight, const RenderStates& states) {
    std::array<PackedVertex, 4> packed{};
    for (std::size_t i = 0; i < fan.size(); ++i) {
        // Copied field by field, so the buffer format does not depend on how ScreenVertex is laid
        // out.
        packed[i] = {fan[i].x, fan[i].y, fan[i].z, fan[i].colour, fan[i].u, fan[i].v};
    }
    glUseProgram(program);
    glUniformMatrix4fv(transformLocation, 1, GL_FALSE, glm::value_ptr(ScreenToClip(backBufferWidth, backBufferHeight)));
    glUniform1i(alphaFunctionLocation, AlphaFunctionCode(states));
    // Passed unscaled, because the shader brings alpha to 0..255 first: 0.5 becomes floor(127.5 +
    // 0.5) = 128 and is compared with the reference as it stands.
    glUniform1f(alphaReferenceLocation, static_cast<float>(states.alphaReference));
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(packed), packed.data());
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glBindVertexArray(0);
}

} // namespace Karst::Platform
