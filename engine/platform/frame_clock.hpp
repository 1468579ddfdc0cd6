#pragma once

#include <cstdint>

// The millisecond clock that paces the frame loop, and the wait between frames.
namespace Karst::Platform {

class Clock {
public:
    virtual ~Clock() = default;
    /// Milliseconds since an arbitrary fixed point (system start-up), never wrapping.
    virtual std::uint64_t NowMilliseconds() = 0;
    /// Gives the processor away for about this many milliseconds.
    virtual void SleepMilliseconds(std::uint32_t milliseconds) = 0;
    /// Gives the processor away for a small fraction of a millisecond.
    virtual void Nap() = 0;
};

/// The monotonic system clock.
class SystemClock final : public Clock {
public:
    std::uint64_t NowMilliseconds() override;
    void SleepMilliseconds(std::uint32_t milliseconds) override;
    void Nap() override;
};

/// Waits until the first millisecond strictly after last + 1000 / fps, then sets last to
/// the time the wait ended. There is no catch-up: a late frame just starts the next wait late.
/// Sleeps through most of the wait and only naps through its last milliseconds.
void WaitNextFrame(std::uint64_t& last, int fps, Clock& clock);

} // namespace Karst::Platform
