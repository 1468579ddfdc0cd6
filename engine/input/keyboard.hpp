#pragma once

#include "engine/core/singleton.hpp"

// The keyboard service the engine creates and deletes beside the mouse and the joypad
// manager. It holds no device: the joypad manager reads the keys.
namespace Karst::DirectX::Input {

class Keyboard final : public Karst::Interface::Singleton {
public:
    /// Becomes Instance() if none is set.
    Keyboard() {
        if (instance == nullptr) {
            instance = this;
        }
    }
    ~Keyboard() override {
        if (instance == this) {
            instance = nullptr;
        }
    }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    /// The keyboard of the running game, or null before start-up and after shutdown.
    static Keyboard* Instance() { return instance; }

private:
    inline static Keyboard* instance = nullptr;
};

} // namespace Karst::DirectX::Input
