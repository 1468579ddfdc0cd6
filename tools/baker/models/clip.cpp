/*
 * Turns a plain list of poses into evenly timed keys that span the whole clip.
 */
#include "tools/baker/models/clip.hpp"

namespace Baker::Models {

Clip MakeClip(const std::string& name, bool loops, const std::vector<Pose>& poses, float playLength,
              float extraTime) {
    Clip clip{name, {}, loops, playLength, extraTime};
    std::vector<Pose> cycle = poses;
    // No poses at all becomes one empty pose, which leaves every joint at rest.
    if (cycle.empty()) {
        cycle.emplace_back();
    }
    // A lone pose is doubled even without looping, which keeps spans at 1 or more for the division
    // below. Four looping poses become five keys at 0, 0.25, 0.5, 0.75 and 1.
    if (loops || cycle.size() == 1) {
        cycle.push_back(cycle.front());
    }
    const auto spans = static_cast<float>(cycle.size() - 1);
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        clip.keys.push_back({static_cast<float>(i) / spans, cycle[i]});
    }
    return clip;
}

} // namespace Baker::Models
