#pragma once

// What one frame cost the machine, as testers and benchmarks read it. On a software renderer
// most of the drawing happens while the frame is presented, so only a figure that runs to the
// end of the present tells how close the game is to its frame budget.
namespace Automation {

struct FrameCost {
    /// Input, camera and the scene's update.
    double updateMilliseconds = 0.0;
    /// Update, drawing and present: everything in the frame but the wait for the next one.
    double frameMilliseconds = 0.0;
};

} // namespace Automation
