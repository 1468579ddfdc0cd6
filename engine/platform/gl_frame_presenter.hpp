#pragma once

#include <epoxy/gl.h>

#include <string>

// Puts the finished back buffer on the window. A plain copy, drawn rather than blitted: into a
// window without a depth buffer a software renderer copies an unblended quad with a lone
// texture read cheaper than it blits (about half a millisecond a frame on two cores under X).
namespace Karst::Platform {

class GlFramePresenter final {
public:
    /// False with the reason in log when the driver refuses the program.
    bool Create(std::string& log);
    void Destroy();
    /// Draws the frame texture, rows stored from the top, over the current viewport of the
    /// window, whose rows run from the bottom. A frame shown at its own size is copied texel for
    /// pixel; a larger or smaller one is filtered.
    void Draw(GLuint frame, bool atOwnSize) const;

private:
    GLuint program = 0;
    GLuint emptyArray = 0;
    /// The frame is read through samplers of the presenter's own, so that the frame texture
    /// keeps the filter its other readers expect.
    GLuint nearestSampler = 0;
    GLuint linearSampler = 0;
};

} // namespace Karst::Platform
