/*
 * Turns the state of the joypad and sound managers into the few answers the title menus need.
 * Button presses share one null-checked trigger test, and a held direction is read into a forward
 * and backward pair that HeldMenuStep reduces to a single step. No state is kept here, so the step
 * repeats on every call while a direction is held, and a caller wanting one move per push has to
 * latch it, as TitleMenu does.
 */
#include "app/scenes/title/title_controls.hpp"

#include "app/scene_sound.hpp"
#include "engine/input/direction_input.hpp"
#include "engine/input/joypad_manager.hpp"
#include "engine/platform/key_codes.hpp"
#include "engine/sound/xaudio_manager.hpp"

namespace TitleControls {
namespace {

using Karst::DirectX::Input::JoypadManager;
using Karst::DirectX::Input::kStickPushThreshold;
namespace Key = Karst::Input::Key;

bool IsTriggered(int button) {
    JoypadManager* joypad = JoypadManager::Instance();
    return joypad != nullptr && joypad->Trigger(button);
}

/// Toward the later item (down, or left) or the earlier one (up, or right).
struct TitleHeldDirections {
    bool forward = false;
    bool backward = false;
};

// The comparisons are strict, so a stick resting exactly on the threshold counts as not pushed.
TitleHeldDirections ReadTitleDirections(const JoypadManager& joypad, bool vertical) {
    if (vertical) {
        return {joypad.IsKeyDown(Key::Down) || joypad.StickY() > kStickPushThreshold,
                joypad.IsKeyDown(Key::Up) || joypad.StickY() < -kStickPushThreshold};
    }
    return {joypad.IsKeyDown(Key::Left) || joypad.StickX() < -kStickPushThreshold,
            joypad.IsKeyDown(Key::Right) || joypad.StickX() > kStickPushThreshold};
}

} // namespace

bool IsDecidePressed() {
    return IsTriggered(JoypadManager::kJumpButton);
}

bool IsCancelPressed() {
    return IsTriggered(JoypadManager::kHoldButton);
}

std::int32_t HeldMenuStep(bool vertical) {
    const JoypadManager* joypad = JoypadManager::Instance();
    if (joypad == nullptr) {
        return 0;
    }
    const TitleHeldDirections held = ReadTitleDirections(*joypad, vertical);
    // Forward is tested first, so with Up and Down held together the step is +1.
    if (held.forward) {
        return 1;
    }
    return held.backward ? -1 : 0;
}

void PlayTitleSound(const char* name) {
    PlaySceneSound(name, false, false);
}

bool IsTitleSoundPlaying(const char* name) {
    const auto* sound = Karst::DirectX::Sound::XAudioManager::Instance();
    return sound != nullptr && sound->IsPlaying(name);
}

} // namespace TitleControls
