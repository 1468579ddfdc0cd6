#pragma once

// The loops every test stage runs its frames in: the stage gives Frame(), this runs it.
template <typename Stage, int kDefaultLimit>
class FrameRunning {
public:
    void RunFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Self().Frame();
        }
    }

    /// Runs frames until `done` holds (checked after each frame); the number run, or -1 when
    /// `limit` frames were not enough.
    template <typename Done>
    int RunUntil(Done done, int limit = kDefaultLimit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Self().Frame();
            if (done()) {
                return frame;
            }
        }
        return -1;
    }

private:
    Stage& Self() { return static_cast<Stage&>(*this); }
};
