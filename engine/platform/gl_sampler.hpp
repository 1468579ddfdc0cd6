#pragma once

#include <epoxy/gl.h>

// Samplers that read a texture with a filter of their own choosing, whatever the texture's own
// parameters say.
namespace Karst::Platform {

/// A sampler reading with filter (GL_NEAREST or GL_LINEAR) both ways, edges clamped as every
/// texture's are.
GLuint MakeClampedSampler(GLint filter);

} // namespace Karst::Platform
