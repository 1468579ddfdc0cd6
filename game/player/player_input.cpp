/*
 * Answers the player states' input questions by asking the joypad manager afresh on each call, so
 * nothing is cached here. Without a manager the answer is false, or 0 for the axis. The held
 * questions only read, while the two trigger questions also change a latch in the manager.
 */
#include "game/player/player_input.hpp"

#include "engine/input/direction_input.hpp"
#include "engine/input/joypad_manager.hpp"
#include "engine/platform/key_codes.hpp"

namespace PlayerInput {
namespace {

using Karst::DirectX::Input::JoypadManager;
namespace Key = Karst::Input::Key;

JoypadManager* Joypad() {
    return JoypadManager::Instance();
}

bool IsKeyHeld(int keyCode) {
    const JoypadManager* joypad = Joypad();
    return joypad != nullptr && joypad->IsKeyDown(keyCode);
}

// The manager is not const here because the test moves the button's latch. A second call in the
// same frame, with the button still down, returns false.
bool Triggered(int button) {
    JoypadManager* joypad = Joypad();
    return joypad != nullptr && joypad->Trigger(button);
}

} // namespace

bool IsLeftHeld() {
    const JoypadManager* joypad = Joypad();
    return joypad != nullptr && Karst::DirectX::Input::IsLeftHeld(*joypad);
}

bool IsRightHeld() {
    const JoypadManager* joypad = Joypad();
    return joypad != nullptr && Karst::DirectX::Input::IsRightHeld(*joypad);
}

bool IsHorizontalInputPresent() {
    const JoypadManager* joypad = Joypad();
    return joypad != nullptr && Karst::DirectX::Input::IsHorizontalInputPresent(*joypad);
}

std::int32_t HorizontalAxisValue() {
    const JoypadManager* joypad = Joypad();
    return joypad != nullptr ? joypad->HorizontalAxis() : 0;
}

bool IsJumpTriggered() {
    return Triggered(JoypadManager::kJumpButton);
}

bool IsHoldTriggered() {
    return Triggered(JoypadManager::kHoldButton);
}

bool IsDownKeyHeld() {
    return IsKeyHeld(Key::Down);
}

bool IsUpKeyHeld() {
    return IsKeyHeld(Key::Up);
}

bool IsStickPushedUp() {
    const JoypadManager* joypad = Joypad();
    // Up is the negative direction of the stick's y, and a value exactly at the threshold does not
    // count as pushed.
    return joypad != nullptr && joypad->StickY() < -Karst::DirectX::Input::kStickPushThreshold;
}

bool IsStickPushedDown() {
    const JoypadManager* joypad = Joypad();
    return joypad != nullptr && joypad->StickY() > Karst::DirectX::Input::kStickPushThreshold;
}

bool IsDeveloperKeyHeld(int keyCode) {
    return IsKeyHeld(keyCode);
}

} // namespace PlayerInput
