/*
 * Loads character models and gives each character its own clip state. CreateResource builds a
 * model's controller and entries and tunes them once; AcquireInstance then clones that controller
 * and carries the tuned numbers over, so no tuning file is read per character.
 */
#include "engine/graphics/animation_resource_manager.hpp"

#include "engine/graphics/animation_tuning.hpp"
#include "engine/platform/message_box.hpp"

#include <iostream>
#include <utility>

namespace Karst::DirectX::Animation {
namespace {
constexpr const char* kModelFailedText = "Xファイルの読み込みに失敗しました";
} // namespace

Resource* ResourceManager::AcquireInstance(const std::string& key, AnimationControllerRecord& record) {
    // A model not cached yet is loaded and tuned like any other, so every character that asks
    // for it later gets a controller too.
    Resource* resource = Acquire(key);
    const AnimationControllerRecord& model = resource->controllerRecord;
    record.controller = model.controller != nullptr ? model.controller->Clone() : nullptr;
    BuildEntries(record);
    // BuildEntries has just remade the entries for the clone, so the tuned values must be copied
    // after it.
    for (std::size_t i = 0; i < record.entries.size() && i < model.entries.size(); ++i) {
        record.entries[i].playLength = model.entries[i].playLength;
        record.entries[i].speed = model.entries[i].speed;
        record.entries[i].extraTime = model.entries[i].extraTime;
    }
    return resource;
}

std::unique_ptr<Resource> ResourceManager::CreateResource(const std::string& path) {
    auto resource = std::make_unique<Resource>();
    resource->hierarchy = std::make_unique<Hierarchy>(path);
    std::vector<AnimationSet> sets;
    std::string reason;
    if (!resource->hierarchy->Load(sets, reason)) {
        std::cerr << "quillowby: " << path << ": " << reason << '\n';
        Platform::ShowMessageBox(kModelFailedText, path);
        // The failed model keeps a null controller, which AcquireInstance passes on as null.
        return resource;
    }
    if (!sets.empty()) {
        // The clips are moved into shared, constant storage, which must exist before the
        // controller is made from it.
        resource->animationSets = std::make_shared<const std::vector<AnimationSet>>(std::move(sets));
        resource->controllerRecord.controller = std::make_unique<Controller>(resource->animationSets);
    }
    BuildEntries(resource->controllerRecord);
    // Tuning only writes to entries that exist, so they are built first.
    ApplyTuning(resource->controllerRecord, TuningFilePath(path));
    return resource;
}

} // namespace Karst::DirectX::Animation
