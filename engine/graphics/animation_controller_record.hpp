#pragma once

#include "engine/graphics/animation_controller.hpp"
#include "engine/graphics/animation_set.hpp"

#include <cstdint>
#include <memory>
#include <vector>

// A character's own clip state: its controller and, per clip, the tuning that the model's
// tuning file gives (play length, track speed, cross-fade time) and the time since the clip
// was chosen. The animation cache keeps one per model, tuned, and copies it to every
// character that shows the model.
namespace Karst::DirectX::Animation {

/// The time every entry starts with before tuning.
inline constexpr float kUntunedClipTime = 0.1f;

/// One clip of the controller. Entry k is clip number k, the model file's k-th animation set.
struct AnimationSetEntry {
    /// The controller's clip at setIndex (shared with the model, not owned).
    const AnimationSet* animationSet = nullptr;
    std::int32_t setIndex = 0;
    /// The clip's length in animation time.
    float playLength = kUntunedClipTime;
    /// The track speed while the clip plays.
    float speed = kUntunedClipTime;
    /// The cross-fade time from the previous clip; also added to playLength when a clip that does
    /// not loop is tested for its end.
    float extraTime = kUntunedClipTime;
    /// Animation time since the clip was chosen.
    float elapsed = kUntunedClipTime;
};

struct AnimationControllerRecord {
    /// Null for a model without clips or whose file failed to load.
    std::unique_ptr<Controller> controller;
    /// One per clip of the controller, in file order.
    std::vector<AnimationSetEntry> entries;
    /// The entry playing on track 0.
    std::int32_t currentIndex = 0;
    /// When false, the clip stops at its end.
    bool loop = true;
    /// When false, time does not advance.
    bool playing = true;

    /// How many clips the record has entries for.
    std::int32_t EntryCount() const { return static_cast<std::int32_t>(entries.size()); }
};

/// Makes one untuned entry per clip of the record's controller, in file order. False, with no
/// entries, when the record has no controller.
bool BuildEntries(AnimationControllerRecord& record);

} // namespace Karst::DirectX::Animation
