#include "tools/baker/sound/echo.hpp"

#include "tools/baker/sound/signal.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Baker::Sound {
namespace {

/// Runs the delay lines over the signal; the echo alone is written to wet.
class PingPongDelay final {
public:
    PingPongDelay(std::size_t delayFrames, float feedback_)
        : left(delayFrames, 0.0f), right(delayFrames, 0.0f), feedback(feedback_) {}

    void Run(const Signal& dry, std::vector<float>& wetLeft, std::vector<float>& wetRight) {
        const std::vector<float>& inLeft = dry.Channel(0);
        const std::vector<float>& inRight = dry.Channel(dry.Channels() - 1);
        for (std::size_t frame = 0; frame < dry.Frames(); ++frame) {
            const float outLeft = left[at];
            const float outRight = right[at];
            // Each side's repeat comes back on the other side: the echo wanders across.
            left[at] = inRight[frame] * 0.5f + outRight * feedback;
            right[at] = inLeft[frame] * 0.5f + outLeft * feedback;
            wetLeft[frame] = outLeft;
            wetRight[frame] = outRight;
            at = (at + 1) % left.size();
        }
    }

private:
    std::vector<float> left;
    std::vector<float> right;
    float feedback;
    std::size_t at = 0;
};

} // namespace

void ApplyEcho(Signal& signal, const EchoSettings& settings, bool wrapAround) {
    const auto delayFrames = static_cast<std::size_t>(std::round(settings.delay * signal.SampleRate()));
    if (settings.mix <= 0.0f || delayFrames == 0 || signal.Frames() == 0) {
        return;
    }
    PingPongDelay delay(delayFrames, std::clamp(settings.feedback, 0.0f, 0.9f));
    std::vector<float> wetLeft(signal.Frames());
    std::vector<float> wetRight(signal.Frames());
    if (wrapAround) {
        // A first round fills the delay lines with the loop's end, as a repeat would.
        delay.Run(signal, wetLeft, wetRight);
    }
    delay.Run(signal, wetLeft, wetRight);
    const int last = signal.Channels() - 1;
    for (std::size_t frame = 0; frame < signal.Frames(); ++frame) {
        signal.Channel(0)[frame] += wetLeft[frame] * settings.mix;
        if (last == 1) {
            signal.Channel(1)[frame] += wetRight[frame] * settings.mix;
        }
    }
}

} // namespace Baker::Sound
