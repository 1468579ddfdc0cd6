/*
 * Holds the GLSL text that stages are assembled from and turns two complete stage sources into a
 * linked program. LinkProgram sends each source through Compile, links the results and leaves the
 * caller with a program to delete, or with 0 and the driver's messages appended to log. A current
 * GL context is needed.
 */
#include "engine/platform/gl_program.hpp"

#include <vector>

namespace Karst::Platform {

// The version directive has to come first in a stage, so this text goes before any other source.
// ToTarget's depth in numbers: z = 1 with w = 2 is depth 0.5, and 2 * 1 - 2 = 0 is the middle of
// -1..1.
const char* const kVertexPrelude = R"(#version 330 core
layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec4 inDiffuse;
layout(location = 2) in vec2 inTexel0;
layout(location = 3) in vec2 inTexel1;
layout(location = 4) in vec2 inTexel2;
layout(location = 5) in vec2 inTexel3;
layout(location = 6) in vec3 inNormal;
layout(location = 7) in vec4 inBlendWeights;
layout(location = 8) in vec4 inBlendIndices;
out vec4 diffuse;
out vec2 texel0;
out vec2 texel1;
out vec2 texel2;
out vec2 texel3;
vec4 ToTarget(vec4 clip) {
    return vec4(clip.x, -clip.y, 2.0 * clip.z - clip.w, clip.w);
}
)";

// Inputs are matched to the vertex outputs by name and type, so the two preludes have to change
// together.
const char* const kFragmentPrelude = R"(#version 330 core
in vec4 diffuse;
in vec2 texel0;
in vec2 texel1;
in vec2 texel2;
in vec2 texel3;
out vec4 fragment;
)";

// Screen positions skip the transforms, as pre-transformed vertices do.
const char* const kBuiltInVertexBody = R"(
uniform mat4 builtInTransform;
uniform bool builtInScreenSpace;
uniform vec2 builtInTargetSize;
void main() {
    vec4 clip;
    if (builtInScreenSpace) {
        clip = vec4(2.0 * inPosition.x / builtInTargetSize.x - 1.0, 1.0 - 2.0 * inPosition.y / builtInTargetSize.y,
                    inPosition.z, 1.0);
    } else {
        clip = builtInTransform * vec4(inPosition.xyz, 1.0);
    }
    gl_Position = ToTarget(clip);
    diffuse = inDiffuse;
    texel0 = inTexel0;
    texel1 = inTexel1;
    texel2 = inTexel2;
    texel3 = inTexel3;
}
)";

namespace {

GLuint Compile(GLenum kind, const std::string& source, std::string& log) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        return shader;
    }
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator; with no log at all, one zero byte still makes a
    // valid empty string.
    std::vector<char> words(static_cast<std::size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(words.size()), nullptr, words.data());
    log += (kind == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") + std::string(words.data());
    glDeleteShader(shader);
    return 0;
}

} // namespace

GLuint LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& log) {
    // Both stages are compiled before either result is checked, so log can carry the errors of
    // both.
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (vertex == 0 || fragment == 0) {
        // GL ignores a delete of 0, so the stage that failed needs no check of its own.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked here; it is freed when the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::vector<char> words(1024);
        glGetProgramInfoLog(program, static_cast<GLsizei>(words.size()), nullptr, words.data());
        log += "link: " + std::string(words.data());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace Karst::Platform
