/*
 * Turns a list of vertex elements into byte offsets and a stride, with no padding between
 * elements; the sizes come from ElementSize.
 */
#include "engine/platform/vertex_layout.hpp"

#include <algorithm>

namespace Karst::Platform {

std::size_t ElementSize(VertexElement element) {
    switch (element) {
    case VertexElement::Position: return 3 * sizeof(float);
    case VertexElement::ScreenPosition: return 4 * sizeof(float);
    case VertexElement::Normal: return 3 * sizeof(float);
    case VertexElement::Diffuse: return sizeof(std::uint32_t);
    case VertexElement::TexCoord: return 2 * sizeof(float);
    case VertexElement::BlendWeights: return 4 * sizeof(float);
    case VertexElement::BlendIndices: return 4;
    }
    return 0;
}

VertexLayout::VertexLayout(std::initializer_list<VertexElement> elementList) : elements(elementList) {
    for (const VertexElement element : elements) {
        // The stride so far is where the next element starts: Position, Normal, TexCoord get
        // offsets 0, 12 and 24, and the stride ends at 32.
        offsets.push_back(stride);
        stride += ElementSize(element);
    }
}

bool VertexLayout::HasScreenPosition() const {
    return std::find(elements.begin(), elements.end(), VertexElement::ScreenPosition) != elements.end();
}

} // namespace Karst::Platform
