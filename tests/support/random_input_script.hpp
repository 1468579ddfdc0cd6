#pragma once

#include <cstdint>
#include <random>
#include <string>

// A long, restless input script for soak runs: keyboard and pad at once, held inputs changing at
// random moments, with runs, jumps, pick-ups, depth switches, stick values, stage switches (F3)
// and parameter reloads (R). It never presses Escape, so only the frame limit ends the run. The
// same seed writes the same script on every system (the generator's numbers are fixed by the
// language, and no library distribution is used).

namespace RandomInput {

// The longest time one set of held inputs lasts; most sets are short, as under a busy thumb.
inline constexpr std::uint32_t kLongestHoldFrames = 45;

// Chances out of a thousand that a changed set holds each input.
inline constexpr std::uint32_t kJumpChance = 250;
inline constexpr std::uint32_t kPickUpChance = 200;
inline constexpr std::uint32_t kDepthSwitchChance = 100;
inline constexpr std::uint32_t kPadButtonChance = 150;
inline constexpr std::uint32_t kStickXChance = 300;
inline constexpr std::uint32_t kStickYChance = 150;
inline constexpr std::uint32_t kReloadChance = 30;
// Each stage switch loads a whole stage: rare enough that the run is mostly play.
inline constexpr std::uint32_t kStageSwitchChance = 15;

inline constexpr int kStickReach = 1000;

class Writer final {
public:
    explicit Writer(std::uint32_t seed_) : engine(seed_), seed(seed_) {}

    /// The script for a run of `frames` frames.
    std::string Script(int frames) {
        std::string script = "# random input, seed " + std::to_string(seed) + "\n";
        int frame = 0;
        while (frame < frames) {
            const std::string held = HeldSet();
            script += std::to_string(frame) + held + "\n";
            // The stage switch acts in every frame the key is down: a tap, or the run would do
            // nothing but load stages.
            const bool tapped = held.find(" F3") != std::string::npos;
            frame += tapped ? 1 : static_cast<int>(1 + Below(kLongestHoldFrames));
        }
        return script;
    }

private:
    std::string HeldSet() {
        std::string held;
        // Left and right together are what a player mashing both does; it must not trouble the game.
        const std::uint32_t run = Below(5);
        held += run == 1 || run == 4 ? " Left" : "";
        held += run == 2 || run == 4 ? " Right" : "";
        held += Chance(kDepthSwitchChance) ? " Up" : "";
        held += Chance(kDepthSwitchChance) ? " Down" : "";
        held += Chance(kJumpChance) ? " Space" : "";
        held += Chance(kPickUpChance) ? " B" : "";
        held += Chance(kPadButtonChance) ? " Button0" : "";
        held += Chance(kPadButtonChance) ? " Button1" : "";
        held += Chance(kReloadChance) ? " R" : "";
        held += Chance(kStageSwitchChance) ? " F3" : "";
        if (Chance(kStickXChance)) {
            held += " StickX=" + std::to_string(StickValue());
        }
        if (Chance(kStickYChance)) {
            held += " StickY=" + std::to_string(StickValue());
        }
        return held.empty() ? " -" : held;
    }

    std::uint32_t Below(std::uint32_t bound) { return engine() % bound; }
    bool Chance(std::uint32_t perThousand) { return Below(1000) < perThousand; }
    int StickValue() { return static_cast<int>(Below(2 * kStickReach + 1)) - kStickReach; }

    std::mt19937 engine;
    std::uint32_t seed;
};

} // namespace RandomInput

/// A random input script of `frames` frames; the same seed gives the same text.
inline std::string RandomInputScript(std::uint32_t seed, int frames) {
    return RandomInput::Writer(seed).Script(frames);
}
