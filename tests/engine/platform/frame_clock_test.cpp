#include "engine/platform/frame_clock.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Karst::Platform::WaitNextFrame;

/// A clock that only moves when the waiter sleeps or naps; naps advance a quarter millisecond.
class FakeClock final : public Karst::Platform::Clock {
public:
    explicit FakeClock(double startMilliseconds) : now(startMilliseconds) {}
    std::uint64_t NowMilliseconds() override {
        ++reads;
        return static_cast<std::uint64_t>(now);
    }
    void SleepMilliseconds(std::uint32_t milliseconds) override {
        now += milliseconds;
        sleptMilliseconds += milliseconds;
    }
    void Nap() override {
        now += 0.25;
        ++naps;
    }

    double now;
    int reads = 0;
    std::uint64_t sleptMilliseconds = 0;
    int naps = 0;
};

TEST(FrameClock, WaitEndsInTheFirstMillisecondStrictlyAfterTheTarget) {
    // 1000 + 33.33 ms: 1033 is still before the target, 1034 is the first millisecond after it.
    FakeClock clock(1000.0);
    std::uint64_t last = 1000;
    WaitNextFrame(last, 30, clock);
    EXPECT_EQ(last, 1034u);
}

TEST(FrameClock, TargetOnAWholeMillisecondStillWaitsPastIt) {
    // At 25 frames per second the target is exactly 1040; the wait runs until 1041.
    FakeClock clock(1000.0);
    std::uint64_t last = 1000;
    WaitNextFrame(last, 25, clock);
    EXPECT_EQ(last, 1041u);
}

TEST(FrameClock, ALateFrameDoesNotWaitAndIsNotMadeUpLater) {
    FakeClock clock(1100.0);
    std::uint64_t last = 1000;
    WaitNextFrame(last, 30, clock);
    EXPECT_EQ(last, 1100u);
    EXPECT_EQ(clock.sleptMilliseconds, 0u);
    EXPECT_EQ(clock.naps, 0);
    // The next frame is measured from the late one, not from the missed schedule.
    WaitNextFrame(last, 30, clock);
    EXPECT_EQ(last, 1134u);
}

TEST(FrameClock, TheFirstFrameDoesNotWait) {
    FakeClock clock(5000.0);
    std::uint64_t last = 0;
    WaitNextFrame(last, 30, clock);
    EXPECT_EQ(last, 5000u);
    EXPECT_EQ(clock.naps, 0);
}

TEST(FrameClock, MostOfTheWaitIsSleptAndOnlyTheLastMillisecondsAreNapped) {
    FakeClock clock(1000.0);
    std::uint64_t last = 1000;
    WaitNextFrame(last, 30, clock);
    EXPECT_GE(clock.sleptMilliseconds, 31u);
    EXPECT_LE(clock.naps, 12) << "naps cover at most the last few milliseconds";
}

TEST(FrameClock, SystemClockNeverRunsBackwards) {
    Karst::Platform::SystemClock clock;
    const std::uint64_t first = clock.NowMilliseconds();
    clock.SleepMilliseconds(2);
    EXPECT_GE(clock.NowMilliseconds(), first + 2);
}

} // namespace
