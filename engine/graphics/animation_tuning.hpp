#pragma once

#include <string>

namespace Karst::DirectX::Animation {
struct AnimationControllerRecord;
}

// The tuning file beside a character model: one row per clip with its play length (column 1)
// and cross-fade time (column 2), so the clips can be retimed without touching the model.
namespace Karst::DirectX::Animation {

/// The model path cut before its first "." with ".csv" appended: "Resource/Model/Enemy.x" is
/// tuned by "Resource/Model/Enemy.csv", and "./Resource/Enemy.x" by ".csv" (a "." in a folder
/// name counts too).
std::string TuningFilePath(const std::string& modelPath);

/// Row k of the table at tuningPath tunes clip k: play length L, speed = the clip's period / L,
/// extra time. A missing file changes nothing; rows beyond the clips, and a speed for a play
/// length that is not positive, are refused on stderr.
void ApplyTuning(AnimationControllerRecord& record, const std::string& tuningPath);

} // namespace Karst::DirectX::Animation
