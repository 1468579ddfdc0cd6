/*
 * Rebuilds a record's entries from its controller, dropping earlier entries and their tuning; the
 * clip pointers hold only while the controller's shared list of clips lives.
 */
#include "engine/graphics/animation_controller_record.hpp"

namespace Karst::DirectX::Animation {

bool BuildEntries(AnimationControllerRecord& record) {
    record.entries.clear();
    if (record.controller == nullptr) {
        return false;
    }
    for (int j = 0; j < record.controller->AnimationSetCount(); ++j) {
        AnimationSetEntry entry;
        entry.setIndex = j;
        entry.animationSet = record.controller->GetAnimationSet(j);
        record.entries.push_back(entry);
    }
    return true;
}

} // namespace Karst::DirectX::Animation
