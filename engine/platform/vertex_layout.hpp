#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// How the bytes of one vertex are laid out, element by element, packed in order. Each
// element reaches shaders at a fixed attribute location, so effect files can rely on it:
// 0 position, 1 diffuse colour, 2 to 5 texture coordinates 0 to 3, 6 normal,
// 7 blend weights, 8 blend indices.
namespace Karst::Platform {

enum class VertexElement {
    Position,       ///< x, y, z (floats) in world units
    ScreenPosition, ///< x, y in back-buffer pixels from the top left, z in 0..1, reciprocal w
    Normal,         ///< x, y, z (floats)
    Diffuse,        ///< one ARGB word
    TexCoord,       ///< u, v (floats); the n-th TexCoord of a layout is set n
    BlendWeights,   ///< four floats
    BlendIndices,   ///< four bytes
};

class VertexLayout final {
public:
    VertexLayout(std::initializer_list<VertexElement> elementList);

    /// Bytes from one vertex to the next.
    std::size_t Stride() const { return stride; }
    const std::vector<VertexElement>& Elements() const { return elements; }
    /// Byte offset of element i.
    std::size_t Offset(std::size_t i) const { return offsets[i]; }
    bool HasScreenPosition() const;

    bool operator==(const VertexLayout& other) const { return elements == other.elements; }

private:
    std::vector<VertexElement> elements;
    std::vector<std::size_t> offsets;
    std::size_t stride = 0;
};

/// Bytes an element takes.
std::size_t ElementSize(VertexElement element);

} // namespace Karst::Platform
