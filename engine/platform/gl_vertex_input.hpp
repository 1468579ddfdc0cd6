#pragma once

#include "engine/platform/gpu_handles.hpp"
#include "engine/platform/vertex_layout.hpp"

#include <epoxy/gl.h>

// Points the attribute locations of the shading programs at the elements of a vertex layout
// in the currently bound vertex buffer.
namespace Karst::Platform {

/// Enables and describes every element of layout; other attributes are disabled.
void BindVertexLayout(const VertexLayout& layout);

/// The OpenGL primitive of a primitive type.
GLenum ToGlPrimitive(PrimitiveType type);

} // namespace Karst::Platform
