/*
 * Copies a finished frame texture onto whichever framebuffer and viewport the caller has bound, as
 * a single textured quad. Create builds the program, an empty vertex array and two samplers once,
 * and Draw then sets the states the copy depends on. Draw does not put blending, depth test,
 * culling or the colour mask back, so a caller that remembers those states must treat its memory
 * of them as stale.
 */
#include "engine/platform/gl_frame_presenter.hpp"

#include "engine/platform/gl_program.hpp"
#include "engine/platform/gl_sampler.hpp"

namespace Karst::Platform {
namespace {

// The quad's corners come from the vertex number, so the copy needs no vertex buffer.
const char* const kPresentVertex = R"(#version 330 core
out vec2 texel;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    texel = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(2.0 * corner - 1.0, 0.0, 1.0);
}
)";

const char* const kPresentFragment = R"(#version 330 core
uniform sampler2D frame;
in vec2 texel;
out vec4 colour;
void main() {
    colour = texture(frame, texel);
}
)";

// Vertices 0 to 3 become the corners (0,0), (1,0), (0,1) and (1,1), the order a strip needs.
constexpr GLsizei kQuadCorners = 4;

} // namespace

bool GlFramePresenter::Create(std::string& log) {
    program = LinkProgram(kPresentVertex, kPresentFragment, log);
    if (program == 0) {
        return false;
    }
    // A core profile refuses to draw with no vertex array bound, even when no attribute is read.
    glGenVertexArrays(1, &emptyArray);
    nearestSampler = MakeClampedSampler(GL_NEAREST);
    linearSampler = MakeClampedSampler(GL_LINEAR);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "frame"), 0);
    glUseProgram(0);
    return true;
}

void GlFramePresenter::Destroy() {
    glDeleteSamplers(1, &linearSampler);
    glDeleteSamplers(1, &nearestSampler);
    glDeleteVertexArrays(1, &emptyArray);
    glDeleteProgram(program);
    linearSampler = nearestSampler = emptyArray = program = 0;
}

void GlFramePresenter::Draw(GLuint frame, bool atOwnSize) const {
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame);
    // The frame is read with the filter chosen here, whatever sampler the last draw left bound.
    glBindSampler(0, atOwnSize ? nearestSampler : linearSampler);
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, kQuadCorners);
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Karst::Platform
