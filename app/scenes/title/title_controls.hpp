#pragma once

#include <cstdint>

// What the title menus read of the player and how they answer: the decide and cancel buttons
// with their trigger latches, the held direction from the arrow keys or the stick, and the
// title's sounds, each started afresh so a quick second press is heard again. Without a joypad
// manager nothing is held or pressed; without a sound manager nothing sounds.
namespace TitleControls {

inline constexpr const char* kSelectSound = "SE_UI_Select";
inline constexpr const char* kReturnSound = "SE_UI_Return";
/// A selection moves, or a check mark starts being drawn.
inline constexpr const char* kSelectDrawSound = "SE_UI_Select_Draw";

/// The trigger test of the decide button (button 0, Space): true only in the first test that
/// finds it down since a test last found it up.
bool IsDecidePressed();
/// The same with the cancel button (button 1, B).
bool IsCancelPressed();

/// The step through a menu's items that the held direction asks for: +1 for down (vertical menu)
/// or left (horizontal menu), -1 for up or right, 0 when no direction is held. A direction is its
/// arrow key or the stick pushed past the threshold that way.
std::int32_t HeldMenuStep(bool vertical);

/// Starts the sound once from its beginning, restarting it when it is already playing.
void PlayTitleSound(const char* name);
/// Whether the sound of that name is still heard (false when nothing can sound).
bool IsTitleSoundPlaying(const char* name);

} // namespace TitleControls
