#pragma once

#include <cstdint>

// The left/right questions every player state asks of the input: held directions from the
// arrow keys or the stick, with the stick counting only once it is pushed past a threshold
// and the Left key winning when both directions are held.
namespace Karst::DirectX::Input {

class JoypadManager;

/// A stick axis counts as pushed only beyond this distance from the centre (of 1000).
inline constexpr std::int32_t kStickPushThreshold = 400;

/// The Left key, or the stick pushed left while the Right key is not held.
bool IsLeftHeld(const JoypadManager& joypad);
/// The Right key or the stick pushed right, both only while the Left key is not held.
bool IsRightHeld(const JoypadManager& joypad);
/// Either arrow key, or the stick pushed left or right.
bool IsHorizontalInputPresent(const JoypadManager& joypad);

} // namespace Karst::DirectX::Input
