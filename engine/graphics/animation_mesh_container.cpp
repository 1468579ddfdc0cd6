/*
 * Describes SkinnedVertex to the device, as one layout built on the first call and shared
 * afterwards; the elements must keep the order of the struct's members.
 */
#include "engine/graphics/animation_mesh_container.hpp"

namespace Karst::DirectX::Animation {

const Platform::VertexLayout& SkinnedVertexLayout() {
    using Platform::VertexElement;
    static const Platform::VertexLayout layout{VertexElement::Position,     VertexElement::Normal,
                                               VertexElement::Diffuse,      VertexElement::TexCoord,
                                               VertexElement::BlendWeights, VertexElement::BlendIndices};
    return layout;
}

} // namespace Karst::DirectX::Animation
