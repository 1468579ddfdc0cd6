/*
 * Reads and sleeps on the standard library's steady clock, and paces frames through whichever
 * Clock the caller passes in.
 */
#include "engine/platform/frame_clock.hpp"

#include <chrono>
#include <thread>

namespace Karst::Platform {
namespace {
// Sleeps can overshoot; the last stretch before the target is covered by short naps.
constexpr double kNapMargin = 2.0;
constexpr auto kNapLength = std::chrono::microseconds(100);
} // namespace

std::uint64_t SystemClock::NowMilliseconds() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SystemClock::SleepMilliseconds(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SystemClock::Nap() { std::this_thread::sleep_for(kNapLength); }

void WaitNextFrame(std::uint64_t& last, int fps, Clock& clock) {
    // The fraction is kept: from 1000 at 60 fps the target is 1016.67, so the wait ends at 1017.
    // fps must be positive.
    const double target = static_cast<double>(last) + 1000.0 / fps;
    for (;;) {
        const double remaining = target - static_cast<double>(clock.NowMilliseconds());
        if (remaining < 0.0) {
            break;
        }
        if (remaining > kNapMargin) {
            // With 16.67 left this sleeps 15 and leaves the rest to naps; adding 1 keeps the sleep
            // at one millisecond or more.
            clock.SleepMilliseconds(static_cast<std::uint32_t>(remaining - kNapMargin + 1.0));
        } else {
            clock.Nap();
        }
    }
    last = clock.NowMilliseconds();
}

} // namespace Karst::Platform
