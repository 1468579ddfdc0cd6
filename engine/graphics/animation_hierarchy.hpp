#pragma once

#include "engine/graphics/animation_frame.hpp"
#include "engine/graphics/animation_mesh_container.hpp"
#include "engine/graphics/animation_set.hpp"

#include <string>
#include <vector>

namespace Karst::Platform {
class RenderDevice;
}

// The frame tree and meshes of one character model, built from its X file: what the animation
// cache shares between every character that shows the model. The frames' matrices are written
// by whichever character draws next, just before it draws.
namespace Karst::DirectX::Animation {

class Hierarchy final {
public:
    /// Remembers the path of the model file it is to build.
    explicit Hierarchy(std::string modelPath);
    /// Destroys the meshes and textures it made on the card.
    ~Hierarchy();
    Hierarchy(const Hierarchy&) = delete;
    Hierarchy& operator=(const Hierarchy&) = delete;

    /// Reads the model: frames, meshes with the pictures their materials name (from the model's
    /// folder; a picture that cannot be read is left out without a message), every skin's bones
    /// bound to the frames of their names and cut into bone combinations, meshes put on the card.
    /// The clips go to sets, in file order. False, with the reader's reason, when the file cannot
    /// be read; nothing is kept then.
    bool Load(std::vector<AnimationSet>& sets, std::string& reason);

    /// The first frame of that name from the root, or kNoFrame.
    int FindFrame(const std::string& name) const;
    /// The path of the model file.
    const std::string& Path() const { return path; }
    /// Whether every mesh's faces always come out fully opaque (so too for a model with none).
    bool DrawsOnlyOpaque() const;

    /// frames[0] is the root once loaded; empty when the file could not be read.
    std::vector<Frame> frames;
    std::vector<MeshContainer> meshContainers;

private:
    void Prepare(MeshContainer& container);
    void BindBones(MeshContainer& container) const;

    std::string path;
    Platform::RenderDevice* device;
};

} // namespace Karst::DirectX::Animation
