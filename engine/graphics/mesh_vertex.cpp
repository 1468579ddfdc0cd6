/*
 * Supplies one shared vertex layout, built on the first call; its element order must follow the
 * fields of MeshVertex.
 */
#include "engine/graphics/mesh_vertex.hpp"

namespace Karst::DirectX {

const Platform::VertexLayout& MeshVertexLayout() {
    using Platform::VertexElement;
    static const Platform::VertexLayout layout{VertexElement::Position, VertexElement::Normal,
                                               VertexElement::Diffuse, VertexElement::TexCoord};
    return layout;
}

} // namespace Karst::DirectX
