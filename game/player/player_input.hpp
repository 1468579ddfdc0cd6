#pragma once

#include <cstdint>

// The questions the player's states ask of the input, answered from the joypad manager (the
// arrow keys, the stick and the two action buttons with their trigger latches). Without a
// joypad manager nothing is held and nothing triggers.
namespace PlayerInput {

/// The Left key, or the stick pushed left while the Right key is not held.
bool IsLeftHeld();
/// The Right key or the stick pushed right, both only while the Left key is not held.
bool IsRightHeld();
/// Either arrow key, or the stick pushed left or right.
bool IsHorizontalInputPresent();
/// -500 while the Left key is held, else +500 while the Right key is held, else the stick's x.
std::int32_t HorizontalAxisValue();

/// The trigger test of the jump button (button 0, Space): true only in the first test that finds
/// it down since a test last found it up. The latch changes only when a test runs.
bool IsJumpTriggered();
/// The same with the pick-up button (button 1, B) and its own latch.
bool IsHoldTriggered();

/// The Down arrow key: step one level forward.
bool IsDownKeyHeld();
/// The Up arrow key: step one level back.
bool IsUpKeyHeld();
/// The stick pushed up past the threshold.
bool IsStickPushedUp();
/// The stick pushed down past the threshold.
bool IsStickPushedDown();

/// Whether a developer key (a key code of the game's key table) is held.
bool IsDeveloperKeyHeld(int keyCode);

} // namespace PlayerInput
