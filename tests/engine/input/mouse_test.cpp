/*
 * Feeds scripted readings to a Mouse and checks its drag sums, button queries, start result and
 * process-wide instance. One call of Move stands for one frame: it fills the fake's optional mouse
 * and then calls Update. Resetting that optional makes the next read fail.
 */
#include "engine/input/mouse.hpp"
#include "fake_input_devices.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace {

using Karst::DirectX::Input::Mouse;
using Karst::Input::kDownBit;

class MouseTest : public ::testing::Test {
protected:
    void Move(int x, int y, bool left, bool right) {
        devices.mouse.emplace();
        devices.mouse->lX = x;
        devices.mouse->lY = y;
        devices.mouse->rgbButtons[0] = left ? kDownBit : 0;
        devices.mouse->rgbButtons[1] = right ? kDownBit : 0;
        mouse.Update();
    }

    FakeInputDevices devices;
    // Built from devices, so it must stay declared after it: members are constructed in this order
    // and destroyed in reverse.
    Mouse mouse{devices};
};

TEST_F(MouseTest, RightDragSumsMotionWhileTheRightButtonIsHeldAndRestartsAfterRelease) {
    Move(5, -2, false, true);
    Move(3, 4, false, true);
    EXPECT_EQ(mouse.RightDrag().x, 8);
    EXPECT_EQ(mouse.RightDrag().y, 2);
    EXPECT_EQ(mouse.LeftDrag().x, 0);

    // Motion made with the button up is dropped, so the sum goes to 0, 0 and not on to 15, 9.
    Move(7, 7, false, false);
    EXPECT_EQ(mouse.RightDrag().x, 0);
    EXPECT_EQ(mouse.RightDrag().y, 0);
    Move(1, 1, false, true);
    EXPECT_EQ(mouse.RightDrag().x, 1);
}

TEST_F(MouseTest, LeftAndRightDragsAreKeptApart) {
    Move(2, 0, true, false);
    // The left button is down in both frames, 2 + 3 = 5, the right one in the second alone.
    Move(3, 0, true, true);
    EXPECT_EQ(mouse.LeftDrag().x, 5);
    EXPECT_EQ(mouse.RightDrag().x, 3);
}

TEST_F(MouseTest, FailedReadReportsAStillMouseAndKeepsTheDrags) {
    Move(4, 4, true, false);
    devices.mouse.reset();
    mouse.Update();
    EXPECT_FALSE(mouse.IsButtonDown(0));
    EXPECT_EQ(mouse.GetState().lX, 0);
    EXPECT_EQ(mouse.LeftDrag().x, 4);
}

TEST_F(MouseTest, LongDragStopsGrowingInsteadOfOverflowing) {
    Move(std::numeric_limits<std::int32_t>::max(), 0, true, false);
    // Adding 10 to the largest value would be signed overflow, so the sum has to stay at that
    // limit.
    Move(10, 0, true, false);
    EXPECT_EQ(mouse.LeftDrag().x, std::numeric_limits<std::int32_t>::max());
}

TEST_F(MouseTest, StartFailsQuietlyWithoutAMouse) {
    EXPECT_FALSE(mouse.Start());
    EXPECT_FALSE(mouse.IsStarted());
    devices.mouse.emplace();
    EXPECT_TRUE(mouse.Start());
}

TEST_F(MouseTest, OutOfRangeButtonsReadUp) {
    Move(0, 0, true, true);
    EXPECT_FALSE(mouse.IsButtonDown(-1));
    EXPECT_FALSE(mouse.IsButtonDown(4));
}

TEST(MouseInstance, TheLiveMouseIsTheProcessWideOne) {
    FakeInputDevices devices;
    {
        Mouse mouse(devices);
        EXPECT_EQ(Mouse::Instance(), &mouse);
    }
    EXPECT_EQ(Mouse::Instance(), nullptr);
}

} // namespace
