/*
 * Turns window messages into the end of the frame loop by posting quit to the pump.
 */
#include "app/window_standard.hpp"

#include "engine/platform/key_codes.hpp"

namespace Karst::Window {

int Standard::HandleMessage(const Platform::WindowMessage& message) {
    using Platform::MessageType;
    switch (message.type) {
    case MessageType::Destroy:
        pump.PostQuit();
        return 0;
    case MessageType::Close:
        // Calls back into this method with Destroy, so the quit is posted by the case above.
        DestroyWindow();
        return 0;
    case MessageType::KeyDown:
        if (message.keyCode == Input::Key::Escape) {
            pump.PostQuit();
        }
        return 0;
    default:
        return Base::HandleMessage(message);
    }
}

} // namespace Karst::Window
