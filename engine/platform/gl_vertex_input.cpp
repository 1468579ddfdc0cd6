#include "engine/platform/gl_vertex_input.hpp"


namespace Karst::Platform {
namespace {

constexpr GLuint kPositionLocation = 0;
constexpr GLuint kDiffuseLocation = 1;
constexpr GLuint kFirstTexelLocation = 2;
constexpr GLuint kTexelSets = 4;
constexpr GLuint kNormalLocation = 6;
constexpr GLuint kBlendWeightsLocation = 7;
constexpr GLuint kBlendIndicesLocation = 8;
constexpr GLuint kLocationCount = 9;

void Describe(GLuint location, GLint components, GLenum type, GLboolean normalise, std::size_t stride,
              std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, type, normalise, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

void BindVertexLayout(const VertexLayout& layout) {
    for (GLuint location = 0; location < kLocationCount; ++location) {
        glDisableVertexAttribArray(location);
    }
    // A stage that receives no diffuse colour sees opaque white, as the fixed pipeline does.
    glVertexAttrib4f(kDiffuseLocation, 1.0f, 1.0f, 1.0f, 1.0f);
    // ...and a vertex without blend weights is held by no bone, so effects can tell boards from
    // skinned meshes drawn through the same pass.
    glVertexAttrib4f(kBlendWeightsLocation, 0.0f, 0.0f, 0.0f, 0.0f);
    GLuint texelSet = 0;
    const std::size_t stride = layout.Stride();
    for (std::size_t i = 0; i < layout.Elements().size(); ++i) {
        const std::size_t offset = layout.Offset(i);
        switch (layout.Elements()[i]) {
        case VertexElement::Position: Describe(kPositionLocation, 3, GL_FLOAT, GL_FALSE, stride, offset); break;
        case VertexElement::ScreenPosition: Describe(kPositionLocation, 4, GL_FLOAT, GL_FALSE, stride, offset); break;
        case VertexElement::Normal: Describe(kNormalLocation, 3, GL_FLOAT, GL_FALSE, stride, offset); break;
        // ARGB words are B, G, R, A bytes in memory: exactly what GL_BGRA reads.
        case VertexElement::Diffuse: Describe(kDiffuseLocation, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset); break;
        case VertexElement::TexCoord:
            if (texelSet < kTexelSets) {
                Describe(kFirstTexelLocation + texelSet, 2, GL_FLOAT, GL_FALSE, stride, offset);
            }
            ++texelSet;
            break;
        case VertexElement::BlendWeights: Describe(kBlendWeightsLocation, 4, GL_FLOAT, GL_FALSE, stride, offset); break;
        case VertexElement::BlendIndices:
            Describe(kBlendIndicesLocation, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, offset);
            break;
        }
    }
}

GLenum ToGlPrimitive(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::TriangleList: return GL_TRIANGLES;
    case PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
    case PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
    }
    return GL_TRIANGLES;
}

} // namespace Karst::Platform
