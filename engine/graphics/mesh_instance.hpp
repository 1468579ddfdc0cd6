#pragma once

#include "engine/graphics/drawable_instance.hpp"

#include <string>

// A static mesh placed in the scene (props, the player's silhouette squash), its model taken
// from the mesh cache by name.
namespace Karst::DirectX::Mesh {

class Instance : public Interface::DrawableInstance {
public:
    Instance() = default;
    /// Lets go of the mesh.
    ~Instance() override;

    /// Shows the mesh cached under name (a file path or a name of the mesh list), letting go of the previous
    /// one.
    void Load(const std::string& name) override;
};

} // namespace Karst::DirectX::Mesh
