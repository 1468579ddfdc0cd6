#pragma once

namespace Karst::DirectX::Animation {
struct MeshContainer;
}

// Prepares a skinned mesh for drawing with at most four bone matrices per draw: the original
// device's blended-mesh conversion, done once when a model loads.
namespace Karst::DirectX::Animation {

/// Groups the triangles of each material of a skinned container into bone combinations whose
/// faces together need at most four bones, and fills blendedVertices, blendedIndices,
/// boneCombinations and maxFaceInfluences. A face held by more than four bones keeps the four
/// with the most weight on its corners. Combinations follow the materials' order; within one
/// material each face joins the first combination it fits. A container without skin is left alone.
void BuildBlendedMesh(MeshContainer& container);

} // namespace Karst::DirectX::Animation
