#include "engine/platform/gl_builtin_program.hpp"

#include "engine/platform/gl_program.hpp"

#include <glm/gtc/type_ptr.hpp>

namespace Karst::Platform {
namespace {

// Operations: 0 modulate, 1 texture, 2 diffuse. Alpha functions: 0 never, 1 less, 2 equal,
// 3 less-equal, 4 greater, 5 not-equal, 6 greater-equal, 7 always (the test off).
constexpr const char* kFragmentBody = R"(
uniform sampler2D builtInTexture;
uniform bool builtInHasTexture;
uniform int builtInColourOperation;
uniform int builtInAlphaOperation;
uniform int builtInAlphaFunction;
uniform float builtInAlphaReference;
vec4 Combine(int operation, vec4 texel, vec4 colour) {
    if (operation == 1) return texel;
    if (operation == 2) return colour;
    return texel * colour;
}
bool PassesAlphaTest(float a) {
    if (builtInAlphaFunction == 0) return false;
    if (builtInAlphaFunction == 1) return a < builtInAlphaReference;
    if (builtInAlphaFunction == 2) return a == builtInAlphaReference;
    if (builtInAlphaFunction == 3) return a <= builtInAlphaReference;
    if (builtInAlphaFunction == 4) return a > builtInAlphaReference;
    if (builtInAlphaFunction == 5) return a != builtInAlphaReference;
    if (builtInAlphaFunction == 6) return a >= builtInAlphaReference;
    return true;
}
void main() {
    // A stage without a texture reads opaque white.
    vec4 texel = builtInHasTexture ? texture(builtInTexture, texel0) : vec4(1.0);
    vec4 colour = vec4(Combine(builtInColourOperation, texel, diffuse).rgb,
                       Combine(builtInAlphaOperation, texel, diffuse).a);
    // The test compares whole steps of 1/255, as an 8-bit alpha test does.
    if (!PassesAlphaTest(floor(colour.a * 255.0 + 0.5))) discard;
    fragment = colour;
}
)";

int OperationCode(TextureOperation operation) {
    switch (operation) {
    case TextureOperation::Modulate: return 0;
    case TextureOperation::SelectTexture: return 1;
    case TextureOperation::SelectDiffuse: return 2;
    }
    return 0;
}

} // namespace

bool GlBuiltInProgram::Create(std::string& log) {
    program = LinkProgram(std::string(kVertexPrelude) + kBuiltInVertexBody,
                          std::string(kFragmentPrelude) + kFragmentBody, log);
    if (program == 0) {
        return false;
    }
    transform = glGetUniformLocation(program, "builtInTransform");
    screenSpace = glGetUniformLocation(program, "builtInScreenSpace");
    targetSize = glGetUniformLocation(program, "builtInTargetSize");
    hasTexture = glGetUniformLocation(program, "builtInHasTexture");
    colourOperation = glGetUniformLocation(program, "builtInColourOperation");
    alphaOperation = glGetUniformLocation(program, "builtInAlphaOperation");
    alphaFunction = glGetUniformLocation(program, "builtInAlphaFunction");
    alphaReference = glGetUniformLocation(program, "builtInAlphaReference");
    return true;
}

void GlBuiltInProgram::Destroy() {
    glDeleteProgram(program);
    program = 0;
}

void GlBuiltInProgram::Use(const RenderStates& states, const glm::mat4& matrix, bool screen, float targetWidth,
                           float targetHeight, bool textured) {
    glUseProgram(program);
    glUniformMatrix4fv(transform, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1i(screenSpace, screen ? 1 : 0);
    glUniform2f(targetSize, targetWidth, targetHeight);
    glUniform1i(hasTexture, textured ? 1 : 0);
    glUniform1i(colourOperation, OperationCode(states.colourOperation));
    glUniform1i(alphaOperation, OperationCode(states.alphaOperation));
    glUniform1i(alphaFunction, states.alphaTestEnable ? static_cast<int>(states.alphaFunction) : 7);
    glUniform1f(alphaReference, static_cast<float>(states.alphaReference));
}

} // namespace Karst::Platform
