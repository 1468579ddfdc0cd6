/*
 * Creates and configures one sampler object, which needs a current OpenGL context; the returned
 * name is the caller's to bind and later delete.
 */
#include "engine/platform/gl_sampler.hpp"

namespace Karst::Platform {

GLuint MakeClampedSampler(GLint filter) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler;
}

} // namespace Karst::Platform
