/*
 * Opens the desktop window and registers it with the engine's shared context and the message pump,
 * then withdraws both on destruction. Headless, the window stays null and the pump is told so.
 */
#include "app/window_base.hpp"

#include "engine/graphics/device_manager.hpp"
#include "engine/platform/game_window.hpp"

namespace Karst::Window {

Base::Base(const char* caption, int width, int height, bool fullScreen, bool headless,
           Platform::MessagePump& pump_)
    : pump(pump_) {
    DirectX::Manager::context.screenWidth = width;
    DirectX::Manager::context.screenHeight = height;
    if (!headless) {
        window = Platform::GameWindow::Open(caption, width, height, fullScreen);
    }
    DirectX::Manager::context.window = window.get();
    DirectX::Manager::context.windowObject = this;
    pump.SetWindow(window.get());
}

Base::~Base() {
    pump.SetWindow(nullptr);
    // Clears the context only while it still names this object, so another window's registration
    // survives.
    if (DirectX::Manager::context.windowObject == this) {
        DirectX::Manager::context.windowObject = nullptr;
        DirectX::Manager::context.window = nullptr;
    }
}

int Base::HandleMessage(const Platform::WindowMessage&) { return 0; }

void Base::DestroyWindow() {
    if (window != nullptr) {
        window->Hide();
    }
    // Sent even without a desktop window; the call is virtual, so a derived class decides what
    // Destroy does.
    HandleMessage({Platform::MessageType::Destroy, 0});
}

} // namespace Karst::Window
