/*
 * Shades draws with programs that imitate a fixed pipeline's texture stage and alpha test. Use
 * reduces the render states to a Choice, whose index picks a slot in a table of variants; a
 * variant is linked when first asked for and kept until Destroy. The choice is compiled in as
 * constants, while the matrix, target size and alpha reference are uniforms set at each use.
 * Create, Use and Destroy need a current OpenGL context.
 */
#include "engine/platform/gl_builtin_program.hpp"

#include "engine/platform/gl_program.hpp"

#include <glm/gtc/type_ptr.hpp>
#include <iostream>
#include <string>

namespace Karst::Platform {
namespace {

// Operations: 0 modulate, 1 texture, 2 diffuse. Alpha functions: 0 never, 1 less, 2 equal,
// 3 less-equal, 4 greater, 5 not-equal, 6 greater-equal, 7 always (the test off). The choices
// arrive as constants ahead of this body, so the compiler keeps only the branches taken.
constexpr const char* kFragmentBody = R"(
uniform sampler2D builtInTexture;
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

/// A test that is off passes every pixel, as the function Always does.
constexpr int kAlphaTestOff = static_cast<int>(CompareFunction::Always);

// These codes must agree with the numbers Combine tests in the shader text.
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
    // Textured, modulated, the test off: what most draws ask for, and proof the driver takes us.
    return VariantFor({0, 0, kAlphaTestOff, true}, log) != nullptr;
}

void GlBuiltInProgram::Destroy() {
    for (Variant& variant : variants) {
        // OpenGL ignores program 0, so slots that were never linked need no test. Resetting the
        // slot drops the deleted name, which VariantFor would otherwise hand out again.
        glDeleteProgram(variant.program);
        variant = {};
    }
}

// With the test disabled the alpha function is left out of the choice, so states that differ only
// in it share one program. The enumeration's values must match the shader's function numbers.
GlBuiltInProgram::Choice GlBuiltInProgram::ChoiceFor(const RenderStates& states, bool textured) {
    return {OperationCode(states.colourOperation), OperationCode(states.alphaOperation),
            states.alphaTestEnable ? static_cast<int>(states.alphaFunction) : kAlphaTestOff, textured};
}

// Packs the choice as a mixed-radix number, unique while each code stays below its count. With
// three operations and eight functions, colour 1, alpha 2, function 7 and a texture give ((1 * 3 +
// 2) * 8 + 7) * 2 + 1 = 95.
int GlBuiltInProgram::IndexOf(const Choice& choice) {
    int index = choice.colourOperation;
    index = index * kOperationCount + choice.alphaOperation;
    index = index * kAlphaFunctionCount + choice.alphaFunction;
    return index * 2 + (choice.textured ? 1 : 0);
}

// The names must match those used in kFragmentBody, and the text must precede it, since GLSL wants
// names declared before use.
std::string GlBuiltInProgram::ConstantsOf(const Choice& choice) {
    return "const bool builtInHasTexture = " + std::string(choice.textured ? "true" : "false") +
           ";\nconst int builtInColourOperation = " + std::to_string(choice.colourOperation) +
           ";\nconst int builtInAlphaOperation = " + std::to_string(choice.alphaOperation) +
           ";\nconst int builtInAlphaFunction = " + std::to_string(choice.alphaFunction) + ";\n";
}

GlBuiltInProgram::Variant* GlBuiltInProgram::VariantFor(const Choice& choice, std::string& log) {
    Variant& variant = variants[static_cast<std::size_t>(IndexOf(choice))];
    if (variant.program != 0) {
        return &variant;
    }
    // A failed link is remembered, so it is not tried again at every draw. The log stays untouched
    // here, which lets Use report the failure just once.
    if (variant.refused) {
        return nullptr;
    }
    const GLuint program =
        LinkProgram(std::string(kVertexPrelude) + kBuiltInVertexBody,
                    std::string(kFragmentPrelude) + ConstantsOf(choice) + kFragmentBody, log);
    if (program == 0) {
        variant.refused = true;
        return nullptr;
    }
    variant.program = program;
    // A uniform the compiler dropped, such as the alpha reference when the test is off, gets
    // location -1, which the glUniform calls in Use silently ignore.
    variant.transform = glGetUniformLocation(program, "builtInTransform");
    variant.screenSpace = glGetUniformLocation(program, "builtInScreenSpace");
    variant.targetSize = glGetUniformLocation(program, "builtInTargetSize");
    variant.alphaReference = glGetUniformLocation(program, "builtInAlphaReference");
    return &variant;
}

bool GlBuiltInProgram::Use(const RenderStates& states, const glm::mat4& matrix, bool screen,
                           float targetWidth, float targetHeight, bool textured) {
    std::string log;
    const Variant* variant = VariantFor(ChoiceFor(states, textured), log);
    if (variant == nullptr) {
        if (!log.empty()) {
            std::cerr << "quillowby: the built-in shading for these states does not compile: " << log << '\n';
        }
        return false;
    }
    // The glUniform calls below write to the program in use, so this has to come first.
    glUseProgram(variant->program);
    glUniformMatrix4fv(variant->transform, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1i(variant->screenSpace, screen ? 1 : 0);
    glUniform2f(variant->targetSize, targetWidth, targetHeight);
    // Passed unscaled because the shader brings alpha to steps of 0 to 255: alpha 0.5 becomes
    // floor(127.5 + 0.5) = 128, which passes a greater-than test against 127 but not against 128.
    glUniform1f(variant->alphaReference, static_cast<float>(states.alphaReference));
    return true;
}

} // namespace Karst::Platform
