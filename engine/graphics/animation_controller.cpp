/*
 * Keeps the time of two tracks over a shared, read-only list of clips. A null list becomes an
 * empty one, so the other methods can use it without a test.
 */
#include "engine/graphics/animation_controller.hpp"

#include <utility>

namespace Karst::DirectX::Animation {

Controller::Controller(std::shared_ptr<const std::vector<AnimationSet>> animationSets)
    : sets(animationSets != nullptr ? std::move(animationSets)
                                    : std::make_shared<const std::vector<AnimationSet>>()) {
    tracks[0].enabled = true;
}

const AnimationSet* Controller::GetAnimationSet(int index) const {
    if (index < 0 || index >= AnimationSetCount()) {
        return nullptr;
    }
    return &(*sets)[static_cast<std::size_t>(index)];
}

// Changes the clip alone: position, speed, weight and the enabled flag stay as they were.
void Controller::SetTrackAnimationSet(int track, int setIndex) {
    if (GetAnimationSet(setIndex) != nullptr) {
        tracks[TrackIndex(track)].setIndex = setIndex;
    }
}

void Controller::AdvanceTime(double step) {
    time += step;
    for (TrackDescription& track : tracks) {
        if (track.enabled) {
            // Positions are not wrapped at a clip's end. A step of 0.5 at speed 2 adds 1.0 here
            // but 0.5 to time.
            track.position += step * track.speed;
        }
    }
}

} // namespace Karst::DirectX::Animation
