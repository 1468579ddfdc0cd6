#pragma once

#include <epoxy/gl.h>

#include <string>

// GLSL programs: the shared prelude every stage starts with, and compiling and linking.
namespace Karst::Platform {

/// Vertex attributes at the locations vertex layouts use, the varyings of the built-in vertex
/// stage, and ToTarget, which turns an engine clip position (depth 0..1, y up) into the
/// target's: depth -1..1 and rows stored from the top, as textures are.
extern const char* const kVertexPrelude;
/// The varyings a fragment stage receives from the built-in vertex stage.
extern const char* const kFragmentPrelude;
/// The built-in vertex stage: screen-pixel or transformed positions, diffuse and four texel sets.
extern const char* const kBuiltInVertexBody;

/// Compiles and links a program from full stage sources; 0 with the compiler's words in log on failure.
GLuint LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& log);

} // namespace Karst::Platform
