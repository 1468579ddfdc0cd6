/*
 * Combines the arrow keys and the stick's x into left and right answers, keeping no state of its
 * own. Left and right are never both held, and horizontal input is present exactly when one of
 * them is.
 */
#include "engine/input/direction_input.hpp"

#include "engine/input/joypad_manager.hpp"
#include "engine/platform/key_codes.hpp"

namespace Karst::DirectX::Input {
namespace {

namespace Key = Karst::Input::Key;

bool IsStickPushedLeft(const JoypadManager& joypad) {
    // The comparison is strict: -400 is still centred, -401 is pushed.
    return joypad.StickX() < -kStickPushThreshold;
}

bool IsStickPushedRight(const JoypadManager& joypad) {
    return joypad.StickX() > kStickPushThreshold;
}

} // namespace

bool IsLeftHeld(const JoypadManager& joypad) {
    // Keys outrank the stick: with the stick at -700 and Right held, the answer is right.
    return joypad.IsKeyDown(Key::Left) || (IsStickPushedLeft(joypad) && !joypad.IsKeyDown(Key::Right));
}

bool IsRightHeld(const JoypadManager& joypad) {
    return !joypad.IsKeyDown(Key::Left) && (joypad.IsKeyDown(Key::Right) || IsStickPushedRight(joypad));
}

bool IsHorizontalInputPresent(const JoypadManager& joypad) {
    return joypad.IsKeyDown(Key::Left) || joypad.IsKeyDown(Key::Right) || IsStickPushedLeft(joypad) ||
           IsStickPushedRight(joypad);
}

} // namespace Karst::DirectX::Input
