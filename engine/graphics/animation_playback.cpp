#include "engine/graphics/animation_playback.hpp"

namespace Karst::DirectX::Animation {
namespace {
constexpr int kPlayingTrack = 0;
constexpr int kFadingTrack = 1;
} // namespace

bool ChangeAnimation(AnimationControllerRecord& record, int number) {
    if (record.controller == nullptr || number < 0 || number >= record.EntryCount()) {
        return false;
    }
    if (number == record.currentIndex) {
        return false; // The clip keeps playing undisturbed.
    }
    Controller& controller = *record.controller;
    controller.SetTrackPosition(kPlayingTrack, 0.0);
    controller.SetTrackPosition(kFadingTrack, 0.0);
    controller.AdvanceTime(0.0);
    // The old clip moves to the fading track; the new one starts on the playing track.
    controller.SetTrackDesc(kFadingTrack, controller.GetTrackDesc(kPlayingTrack));
    AnimationSetEntry& previous = record.entries[static_cast<std::size_t>(record.currentIndex)];
    AnimationSetEntry& next = record.entries[static_cast<std::size_t>(number)];
    controller.SetTrackAnimationSet(kFadingTrack, previous.setIndex);
    controller.SetTrackAnimationSet(kPlayingTrack, next.setIndex);
    controller.SetTrackSpeed(kPlayingTrack, next.speed);
    controller.SetTrackEnable(kPlayingTrack, true);
    controller.SetTrackEnable(kFadingTrack, true);
    previous.elapsed = 0.0f;
    next.elapsed = 0.0f;
    record.currentIndex = number;
    return true;
}

bool AdvanceAnimation(AnimationControllerRecord& record, float step) {
    if (record.entries.empty() || record.controller == nullptr) {
        return false;
    }
    if (!record.playing) {
        step = 0.0f;
    }
    AnimationSetEntry& entry = record.entries[static_cast<std::size_t>(record.currentIndex)];
    if (!record.loop && entry.elapsed + step >= entry.extraTime + entry.playLength) {
        return false; // A clip that does not loop holds its last pose.
    }
    entry.elapsed += step;
    Controller& controller = *record.controller;
    // A clip without a cross-fade time is wholly in place at once (no division by zero).
    if (entry.extraTime > 0.0f && entry.extraTime >= entry.elapsed) {
        const float weight = entry.elapsed / entry.extraTime;
        controller.SetTrackWeight(kPlayingTrack, weight);
        controller.SetTrackWeight(kFadingTrack, 1.0f - weight);
    } else {
        controller.SetTrackWeight(kPlayingTrack, 1.0f);
        controller.SetTrackEnable(kFadingTrack, false);
    }
    controller.AdvanceTime(step);
    return true;
}

} // namespace Karst::DirectX::Animation
