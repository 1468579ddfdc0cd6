#pragma once

// The graphics engine keeps its original name, Karst::DirectX, although it draws with
// OpenGL through engine/platform.

#include "engine/core/singleton.hpp"

#include <list>
#include <memory>

namespace Karst::Interface {
class DrawableInstance;
class FontObject;
} // namespace Karst::Interface
namespace Karst::Window {
class Base;
}
namespace Karst::Platform {
class GameWindow;
class RenderDevice;
class RenderDeviceFactory;
} // namespace Karst::Platform

// Owns the render device and the three lists of things to draw after the scene's own
// drawing: every drawable (a 3-D pass sorted by depth), every sprite with a picture (a 2-D
// pass sorted by priority), and every font object.
namespace Karst::DirectX {

namespace Sprite {
class Instance;
}

/// What every part of the engine may read about the device and the window.
struct DeviceContext {
    Platform::RenderDevice* device = nullptr;
    Platform::GameWindow* window = nullptr;
    Window::Base* windowObject = nullptr;
    bool fullScreen = false;
    int screenWidth = 800;
    int screenHeight = 600;
    /// Texels per screen pixel the stage is drawn at before the depth of field scales it up to
    /// the screen: 1 on a machine that keeps up, down to 0.5 on one that cannot.
    float sceneResolution = 1.0f;
    /// Whether a picture magnified over the whole screen is read from a copy at the screen's
    /// size once it stays put (Sprite::ScreenCopy): set for a software renderer, where that
    /// costs a third less a pixel; a graphics card filters as fast as it copies.
    bool copiesScreenPictures = false;
};

class Manager final : public Interface::Singleton<Manager> {
public:
    static DeviceContext context;

    /// Deletes whatever is still registered, then the device.
    ~Manager() override;

    /// Makes the device, hardware first, the software reference renderer second, with the
    /// notices the player sees on the way. The manager owns the device. False on failure.
    bool CreateDevice(bool fullScreen, Platform::RenderDeviceFactory& factory, int width, int height);
    /// Adopts a ready device (the headless one) without any of the above.
    void AdoptDevice(std::unique_ptr<Platform::RenderDevice> device);

    /// Lists a drawable for the 3-D pass.
    void Register3D(Interface::DrawableInstance* drawable);
    /// Lists a sprite for the 2-D pass; a sprite already listed moves to the end.
    void Register2D(Sprite::Instance* sprite);
    /// Lists a font object for the font pass.
    void RegisterFont(Interface::FontObject* font);
    /// Removes every entry holding the object from the 3-D and 2-D lists; unknown objects are ignored.
    void Unregister(Interface::DrawableInstance* drawable);
    /// Removes every entry holding the font object.
    void UnregisterFont(Interface::FontObject* font);

    /// Alpha blending and the "alpha not 0" test: fully transparent texels draw nothing.
    void SetNormalBlendMode();

    /// Draws the listed drawables farthest first, then those with a priority3D without depth writes.
    void Draw3D();
    /// Draws the listed sprites, larger sort values first; priority 0 counts as the list's size.
    void Draw2D();
    /// Draws every font object in registration order.
    void DrawFonts();

    const std::list<Interface::DrawableInstance*>& List3D() const { return list3D; }
    const std::list<Sprite::Instance*>& List2D() const { return list2D; }

private:
    std::unique_ptr<Platform::RenderDevice> ownedDevice;
    std::list<Interface::DrawableInstance*> list3D;
    std::list<Sprite::Instance*> list2D;
    std::list<Interface::FontObject*> fontList;
};

} // namespace Karst::DirectX
