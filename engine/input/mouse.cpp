/*
 * Each Update replaces the stored mouse state with a fresh reading, then adds its motion to the
 * drag total of each held button and clears the total of a button that is up. Start makes one
 * reading and throws it away, leaving the state and totals untouched.
 */
#include "engine/input/mouse.hpp"

#include <algorithm>
#include <limits>

namespace Karst::DirectX::Input {
namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;

// A drag held for hours must stop growing rather than overflow.
std::int32_t SaturatingAdd(std::int32_t total, std::int32_t step) {
    // The sum is made in 64 bits, where two 32-bit values cannot overflow, and then clamped:
    // 2147483640 plus 100 gives 2147483647.
    const std::int64_t sum = std::int64_t{total} + step;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

Mouse::Mouse(Karst::Input::InputDevices& inputDevices) : devices(inputDevices) {}

bool Mouse::Start() {
    Karst::Input::MouseState discarded;
    started = devices.ReadMouse(discarded);
    return started;
}

void Mouse::Update() {
    Karst::Input::MouseState fresh;
    if (!devices.ReadMouse(fresh)) {
        state = Karst::Input::MouseState{};
        return;
    }
    // The new state must be stored before the totals are updated, because Accumulate takes both
    // the button and the motion from it.
    state = fresh;
    Accumulate(rightDrag, kRightButton);
    Accumulate(leftDrag, kLeftButton);
}

bool Mouse::IsButtonDown(int button) const {
    if (button < 0 || button >= static_cast<int>(state.rgbButtons.size())) {
        return false;
    }
    return (state.rgbButtons[static_cast<std::size_t>(button)] & Karst::Input::kDownBit) != 0;
}

// Motions of 3 and 4 with the button held give 7; the first reading with it up returns the total
// to zero.
void Mouse::Accumulate(DragTotal& total, int button) const {
    if (IsButtonDown(button)) {
        total.x = SaturatingAdd(total.x, state.lX);
        total.y = SaturatingAdd(total.y, state.lY);
    } else {
        total = DragTotal{};
    }
}

} // namespace Karst::DirectX::Input
