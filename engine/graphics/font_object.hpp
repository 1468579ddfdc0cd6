#pragma once

// Text the device manager's font pass draws after every sprite.
namespace Karst::Interface {

class FontObject {
public:
    virtual ~FontObject() = default;
    /// Draws the object's current text.
    virtual void DrawFont() = 0;
};

} // namespace Karst::Interface
