/*
 * Polls keyboard, mouse and one game controller through SDL and writes them in the game's own
 * state layouts. The constructor starts SDL's controller subsystem and opens the first usable pad;
 * HandleEvent then follows pads being plugged in and pulled out, so device events must be passed
 * to it. The read methods take a snapshot when called and rely on SDL's events being pumped
 * beforehand. At most one pad is open at a time, and keyboard and mouse reading does not depend on
 * having one.
 */
#include "engine/platform/sdl_input_devices.hpp"

#include "engine/platform/message_box.hpp"
#include "engine/platform/scancode_table.hpp"

#include <SDL.h>
#include <algorithm>

namespace Karst::Platform {
namespace {

using Karst::Input::kDownBit;

// SDL gives no joystick a negative instance id, so passing this to OpenFirstAttached skips nobody.
constexpr SDL_JoystickID kNoInstance = -1;
constexpr std::int32_t kAxisFullScale = 1000;
constexpr std::int32_t kSdlAxisFullScale = 32767;

std::uint8_t DownByte(bool held) {
    return held ? kDownBit : std::uint8_t{0};
}

// Maps SDL's -32768 to 32767 onto -1000 to 1000. The product is formed in 32 bits, where 32768 *
// 1000 fits. Division drops the fraction towards zero: 16384 becomes 500, and a raw value of 32 or
// less either way becomes 0.
std::int32_t ScaleAxis(Sint16 raw) {
    const std::int32_t scaled = std::int32_t{raw} * kAxisFullScale / kSdlAxisFullScale;
    return std::clamp(scaled, -kAxisFullScale, kAxisFullScale);
}

// Pad buttons in the order the game numbers them, the classic PC pad layout: face buttons
// first (0 jumps, 1 picks up), then the shoulders, Back and Start, the stick clicks, Guide and
// the D-pad. The game's "any button" set (0, 1, 3, 5, 7) is then A, B, Y, RB and Start.
constexpr SDL_GameControllerButton kButtonOrder[] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_GUIDE,      SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,  SDL_CONTROLLER_BUTTON_DPAD_LEFT,  SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

// A pad whose stick is broken or missing still walks and switches layers with its D-pad.
std::int32_t DpadAxis(bool negative, bool positive, std::int32_t stick) {
    // A single held direction overrides the stick with full deflection: left held with the stick
    // at 250 gives -1000. Opposite directions held together cancel out and leave the stick's
    // value.
    if (negative && !positive) {
        return -kAxisFullScale;
    }
    if (positive && !negative) {
        return kAxisFullScale;
    }
    return stick;
}

} // namespace

// One open SDL game controller, closed when dropped.
class SdlInputDevices::Controller final {
public:
    // Takes over the handle, which must be an open controller. Copying is disabled because two
    // owners would close it twice.
    explicit Controller(SDL_GameController* opened) : handle(opened) {}
    ~Controller() { SDL_GameControllerClose(handle); }
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    SDL_JoystickID InstanceId() const {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    }

    bool IsAttached() const { return SDL_GameControllerGetAttached(handle) == SDL_TRUE; }

    void Read(Karst::Input::JoyState& joyState) const {
        // Clearing first leaves the buttons past the end of kButtonOrder, and axes not set below,
        // at zero.
        joyState = Karst::Input::JoyState{};
        for (std::size_t index = 0; index < std::size(kButtonOrder); ++index) {
            joyState.rgbButtons[index] = DownByte(IsHeld(kButtonOrder[index]));
        }
        // The D-pad counts twice: here as the left stick and above as buttons 11 to 14.
        joyState.lX = DpadAxis(IsHeld(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                               IsHeld(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Axis(SDL_CONTROLLER_AXIS_LEFTX));
        // SDL's stick axes grow downwards, so up is the negative direction.
        joyState.lY = DpadAxis(IsHeld(SDL_CONTROLLER_BUTTON_DPAD_UP), IsHeld(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                               Axis(SDL_CONTROLLER_AXIS_LEFTY));
        joyState.lRx = Axis(SDL_CONTROLLER_AXIS_RIGHTX);
        joyState.lRy = Axis(SDL_CONTROLLER_AXIS_RIGHTY);
        // SDL reports triggers from 0 to 32767, so these two run from 0 at rest to 1000, never
        // negative.
        joyState.lZ = Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        joyState.lRz = Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    }

private:
    bool IsHeld(int button) const {
        return SDL_GameControllerGetButton(handle, static_cast<SDL_GameControllerButton>(button)) != 0;
    }

    std::int32_t Axis(SDL_GameControllerAxis axis) const {
        return ScaleAxis(SDL_GameControllerGetAxis(handle, axis));
    }

    SDL_GameController* handle;
};

// Failure shows a message but does not throw; the object stays usable without a controller.
SdlInputDevices::SdlInputDevices() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        ShowMessageBox("InputInterfaceが取得出来ない");
        return;
    }
    // Set before the next check, so that the destructor also shuts the subsystem down when that
    // check returns early.
    subsystemStarted = true;
    if (SDL_NumJoysticks() < 0) {
        ShowMessageBox("コントローラデバイス取得失敗");
        return;
    }
    OpenFirstAttached(kNoInstance);
}

SdlInputDevices::~SdlInputDevices() {
    // The pad must be closed while its subsystem still runs. Left to member destruction, it would
    // close only after SDL_QuitSubSystem.
    controller.reset();
    if (subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// True means the event was a controller being added or removed, even if the open pad did not
// change; other events are left to the caller.
bool SdlInputDevices::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Controllers attached at start-up announce themselves too; the open one stays.
        if (!controller) {
            OpenFirstAttached(kNoInstance);
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        // For a removal, SDL puts the instance id in which; for an addition it holds a device
        // index instead.
        OnControllerRemoved(event.cdevice.which);
        return true;
    default:
        return false;
    }
}

bool SdlInputDevices::HasController() const {
    return controller != nullptr;
}

void SdlInputDevices::ReadKeyboard(Karst::Input::KeyStateArray& keyState) {
    keyState.fill(0);
    // Without video there is no keyboard focus and no key events: nothing is held.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    int scancodeCount = 0;
    const Uint8* held = SDL_GetKeyboardState(&scancodeCount);
    for (const ScancodeKey& key : ScancodeKeyTable()) {
        // Guards the read of SDL's array, whose length is known only from the call above.
        if (key.scancode < scancodeCount) {
            keyState[static_cast<std::size_t>(key.keyCode)] = DownByte(held[key.scancode] != 0);
        }
    }
}

// On false, joyState is left as the caller passed it, unlike ReadMouse, which clears its state
// first.
bool SdlInputDevices::ReadController(Karst::Input::JoyState& joyState) {
    // Pulled out but not yet reported by an event: read as absent so nothing stays held.
    if (!controller || !controller->IsAttached()) {
        return false;
    }
    controller->Read(joyState);
    return true;
}

bool SdlInputDevices::ReadMouse(Karst::Input::MouseState& mouseState) {
    mouseState = Karst::Input::MouseState{};
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return false;
    }
    int x = 0;
    int y = 0;
    // SDL returns the movement since the previous call and resets it, so a second read in the same
    // frame would get only what came in between.
    const Uint32 buttons = SDL_GetRelativeMouseState(&x, &y);
    mouseState.lX = x;
    mouseState.lY = y;
    mouseState.rgbButtons[0] = DownByte((buttons & SDL_BUTTON_LMASK) != 0);
    // The game's order is left, right, middle, while SDL numbers middle before right, so each bit
    // is placed by hand.
    mouseState.rgbButtons[1] = DownByte((buttons & SDL_BUTTON_RMASK) != 0);
    mouseState.rgbButtons[2] = DownByte((buttons & SDL_BUTTON_MMASK) != 0);
    mouseState.rgbButtons[3] = DownByte((buttons & SDL_BUTTON_X1MASK) != 0);
    return true;
}

// Leaves controller unchanged when nothing can be opened. Joysticks without a game controller
// mapping are passed over, and a pad that fails to open does not stop the search.
void SdlInputDevices::OpenFirstAttached(int skippedInstanceId) {
    const int deviceCount = SDL_NumJoysticks();
    for (int device = 0; device < deviceCount; ++device) {
        if (SDL_JoystickGetDeviceInstanceID(device) == skippedInstanceId || !SDL_IsGameController(device)) {
            continue;
        }
        if (SDL_GameController* opened = SDL_GameControllerOpen(device)) {
            controller = std::make_unique<Controller>(opened);
            return;
        }
    }
}

void SdlInputDevices::OnControllerRemoved(int instanceId) {
    // Another pad was unplugged; the open one stays.
    if (!controller || controller->InstanceId() != instanceId) {
        return;
    }
    controller.reset();
    // Falls back to another attached pad, skipping the removed one in case SDL still lists it. If
    // none is found, the next added event tries again.
    OpenFirstAttached(instanceId);
}

} // namespace Karst::Platform
