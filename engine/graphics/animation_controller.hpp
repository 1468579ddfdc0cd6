#pragma once

#include "engine/graphics/animation_set.hpp"

#include <array>
#include <memory>
#include <vector>

// The clip player of one animated character: which of the model's clips play on its two mixing
// tracks, how far each has got, at what speed and with what weight. The clips themselves are
// shared with the model and every other character showing it. Sampling the keys into a pose is
// the animated drawable's work; the controller only keeps the time.
namespace Karst::DirectX::Animation {

/// One mixing track: the clip it plays and its progress.
struct TrackDescription {
    /// Index into the controller's animation sets.
    int setIndex = 0;
    /// Seconds of the clip played so far: every AdvanceTime adds its step × speed.
    double position = 0.0;
    float speed = 1.0f;
    float weight = 1.0f;
    bool enabled = false;
};

class Controller final {
public:
    /// Two tracks: the clip playing and the one fading out.
    static constexpr int kTrackCount = 2;

    /// A controller over the model's clips with clip 0 on track 0, enabled at full weight and
    /// speed 1, and track 1 off.
    explicit Controller(std::shared_ptr<const std::vector<AnimationSet>> animationSets);

    /// A controller of its own for another character: same clips, same tracks, same time.
    std::unique_ptr<Controller> Clone() const { return std::make_unique<Controller>(*this); }

    /// How many clips the model has.
    int AnimationSetCount() const { return static_cast<int>(sets->size()); }
    /// The clip at index in file order, or null out of range.
    const AnimationSet* GetAnimationSet(int index) const;

    /// Track 0 or 1; any other number reads track 0.
    const TrackDescription& GetTrackDesc(int track) const { return tracks[TrackIndex(track)]; }
    /// Replaces a whole track: the cross-fade copies the playing track to track 1 this way.
    void SetTrackDesc(int track, const TrackDescription& description) {
        tracks[TrackIndex(track)] = description;
    }
    /// Puts the clip at setIndex on a track; an index out of range is ignored.
    void SetTrackAnimationSet(int track, int setIndex);
    /// Moves a track to a time in seconds of its clip.
    void SetTrackPosition(int track, double position) { tracks[TrackIndex(track)].position = position; }
    /// Sets how fast a track's clip plays: seconds of clip per second of animation time.
    void SetTrackSpeed(int track, float speed) { tracks[TrackIndex(track)].speed = speed; }
    /// Sets a track's share of the blended pose.
    void SetTrackWeight(int track, float weight) { tracks[TrackIndex(track)].weight = weight; }
    /// Switches a track on or off; a track that is off neither moves nor shows.
    void SetTrackEnable(int track, bool enabled) { tracks[TrackIndex(track)].enabled = enabled; }

    /// Moves time on by step seconds: each enabled track by step × its speed.
    void AdvanceTime(double step);
    /// Seconds passed through AdvanceTime since the controller was made.
    double Time() const { return time; }

private:
    static std::size_t TrackIndex(int track) { return track == 1 ? 1 : 0; }

    std::shared_ptr<const std::vector<AnimationSet>> sets;
    std::array<TrackDescription, kTrackCount> tracks;
    double time = 0.0;
};

} // namespace Karst::DirectX::Animation
