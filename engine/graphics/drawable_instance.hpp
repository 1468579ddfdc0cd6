#pragma once

#include "engine/graphics/transform.hpp"

// Anything the device manager draws. Every drawable is listed in the manager's 3-D list
// from construction to destruction; the 3-D pass draws those whose autoDraw is set.
namespace Karst::Interface {

class DrawableInstance : public Transform {
public:
    /// Registers in the device manager's 3-D list (when a device manager exists).
    DrawableInstance();
    /// Unregisters from every list of the device manager.
    ~DrawableInstance() override;
    DrawableInstance(const DrawableInstance&) = delete;
    DrawableInstance& operator=(const DrawableInstance&) = delete;

    /// Draws with the current device states; nothing while invisible.
    virtual void Draw() = 0;

    bool autoDraw = true;
    bool visible = true;
    int priority3D = 0;
};

} // namespace Karst::Interface
