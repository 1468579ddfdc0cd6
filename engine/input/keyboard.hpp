#pragma once

#include "engine/core/singleton.hpp"

// The keyboard service the engine creates and deletes beside the mouse and the joypad
// manager. It holds no device: the joypad manager reads the keys.
namespace Karst::DirectX::Input {

class Keyboard final : public Karst::Interface::Singleton<Keyboard> {};

} // namespace Karst::DirectX::Input
