#include "engine/graphics/board_polygon.hpp"

#include "engine/graphics/argb_colour.hpp"
#include "engine/graphics/board_tiles.hpp"
#include "engine/graphics/cover_marks.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/shader_base.hpp"
#include "engine/graphics/texture_resource.hpp"
#include "engine/graphics/texture_resource_manager.hpp"
#include "engine/platform/render_device.hpp"

#include <algorithm>
#include <glm/ext/matrix_transform.hpp>
#include <iostream>
#include <optional>
#include <span>
#include <vector>

namespace Karst::DirectX::Primitive {
namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// A fan needs three corners to fill anything.
constexpr std::int32_t kFewestDrawnVertices = 3;

/// Whether drawing drops fully transparent texels, as the game's alpha test and both effects
/// do: only then may the empty tiles of a sparse picture go undrawn.
bool DropsTransparentTexels(const Platform::RenderStates& states, const Shader::Base* shader) {
    using Platform::CompareFunction;
    return shader != nullptr || (states.alphaTestEnable && states.alphaReference == 0 &&
                                 (states.alphaFunction == CompareFunction::NotEqual ||
                                  states.alphaFunction == CompareFunction::Greater));
}

/// Whether blending the board over what lies beneath gives exactly the board: an opaque picture
/// on corners of full alpha, drawn so that each pixel keeps that alpha (the built-in shading
/// modulates, as Draw sets it), with the usual source-alpha blending. A software renderer then
/// writes it plainly at less cost.
bool BlendingLeavesOnlyTheBoard(const Platform::RenderStates& states, const Shader::Base* shader, int pass,
                                const Texture::Resource* picture, std::span<const BoardVertex> corners) {
    const bool keepsAlpha = shader == nullptr || shader->PassKeepsPictureAlpha(pass);
    return states.alphaBlendEnable && states.sourceBlend == Platform::BlendFactor::SourceAlpha &&
           states.destinationBlend == Platform::BlendFactor::InverseSourceAlpha && keepsAlpha &&
           picture != nullptr && picture->IsOpaque() &&
           std::ranges::all_of(
               corners, [](const BoardVertex& corner) { return AlphaOf(corner.colour) == kArgbFullAlpha; });
}

} // namespace

const Platform::VertexLayout& BoardVertexLayout() {
    using Platform::VertexElement;
    static const Platform::VertexLayout layout{VertexElement::Position, VertexElement::Diffuse,
                                               VertexElement::TexCoord};
    return layout;
}

BoardPolygon::~BoardPolygon() {
    if (Texture::ResourceManager* cache = Texture::ResourceManager::Instance();
        cache && !resourceName.empty()) {
        cache->Release(resourceName);
    }
}

void BoardPolygon::Load(const std::string& texturePath) {
    Texture::ResourceManager* cache = Texture::ResourceManager::Instance();
    if (cache == nullptr) {
        return;
    }
    // Taken before the old one is let go, so loading the same picture again does not reread it.
    Interface::DrawableResource* acquired = cache->Acquire(texturePath);
    if (!resourceName.empty()) {
        cache->Release(resourceName);
    }
    resource = acquired;
    resourceName = texturePath;
}

void BoardPolygon::Draw() {
    if (device == nullptr || !visible) {
        return;
    }
    Advance(*this);
    if (resource == nullptr || !Interface::IsGameDevice(device)) {
        return;
    }
    Platform::RenderStates& states = device->States();
    states.colourOperation = Platform::TextureOperation::Modulate;
    states.alphaOperation = Platform::TextureOperation::Modulate;

    const glm::mat4 placed = PlacedWorld();
    if (shader != nullptr) {
        shader->SetWorld(placed);
    } else {
        device->SetTransform(Platform::TransformKind::World, placed);
    }
    if (vertexCount > static_cast<std::int32_t>(vertexBuffer.size()) || vertexCount < kFewestDrawnVertices) {
        return;
    }
    std::copy_n(vertices.begin(), vertexCount, vertexBuffer.begin());

    auto* picture = dynamic_cast<Texture::Resource*>(resource);
    std::optional<std::vector<BoardVertex>> tiles;
    if (picture != nullptr && picture->IsSparse() && DropsTransparentTexels(states, shader)) {
        tiles = TileTrianglesOnBoard(std::span(vertexBuffer.data(), static_cast<std::size_t>(vertexCount)),
                                     *picture);
    }
    // Boards may take any corners and texture coordinates: a picture they cannot show by its
    // tiles is made whole for them.
    const Platform::TextureId texture =
        picture == nullptr ? Platform::kNoTexture : (tiles ? picture->texture : picture->WholeTexture());
    if (shader != nullptr) {
        shader->SetTexture(texture);
        shader->SetPass(drawPass);
        shader->Begin();
    } else {
        device->SetTexture(texture);
    }
    const bool blending = states.alphaBlendEnable;
    const std::span<const BoardVertex> corners(vertexBuffer.data(), static_cast<std::size_t>(vertexCount));
    if (BlendingLeavesOnlyTheBoard(states, shader, drawPass, picture, corners)) {
        states.alphaBlendEnable = false;
    }
    if (tiles) {
        device->DrawUserPrimitives(Platform::PrimitiveType::TriangleList, BoardVertexLayout(), tiles->data(),
                                   static_cast<int>(tiles->size()));
    } else {
        device->DrawUserPrimitives(Platform::PrimitiveType::TriangleFan, BoardVertexLayout(), corners.data(),
                                   vertexCount);
    }
    states.alphaBlendEnable = blending;
    if (shader != nullptr) {
        shader->End();
    }
    device->SetTexture(Platform::kNoTexture);
}

bool BoardPolygon::MarkCover(CoverMarks& marks) const {
    if (device == nullptr || !visible || current != nullptr || !Interface::IsGameDevice(device)) {
        return false;
    }
    const auto* picture = dynamic_cast<const Texture::Resource*>(resource);
    if (picture == nullptr || picture->OpaqueCover().empty() || vertexCount != kMaxBoardVertices) {
        return false;
    }
    const std::vector<BoardVertex> cover =
        CoverTrianglesOnBoard(std::span(vertices.data(), static_cast<std::size_t>(vertexCount)), *picture);
    // Placed in the world here, so that every board's marks go down in one draw.
    const glm::mat4 placed = PlacedWorld();
    for (BoardVertex corner : cover) {
        const glm::vec3 at(placed * glm::vec4(corner.x, corner.y, corner.z, 1.0f));
        corner.x = at.x;
        corner.y = at.y;
        corner.z = at.z;
        marks.push_back(corner);
    }
    return !cover.empty();
}

std::optional<float> BoardPolygon::FacingPlaneZ() const {
    if (vertexCount <= 0 || vertexCount > kMaxBoardVertices) {
        return std::nullopt;
    }
    const float localZ = vertices[0].z;
    const auto corners = std::span(vertices.data(), static_cast<std::size_t>(vertexCount));
    if (!std::ranges::all_of(corners, [localZ](const BoardVertex& corner) { return corner.z == localZ; })) {
        return std::nullopt;
    }
    const glm::mat4 placed = PlacedWorld();
    // Columns 0 and 1 are where the board's own x and y axes go: with no z in either, its plane
    // stays at one z.
    if (placed[0][2] != 0.0f || placed[1][2] != 0.0f) {
        return std::nullopt;
    }
    return (placed * glm::vec4(0.0f, 0.0f, localZ, 1.0f)).z;
}

glm::mat4 BoardPolygon::PlacedWorld() const {
    // translation(-pivotOffset) × world in the engine's order.
    return world * glm::translate(glm::mat4(1.0f), -pivotOffset);
}

bool BoardPolygon::CreateBoard(const std::optional<std::string>& texturePath, const BoardSizeRecord& size,
                               const glm::vec3& position, std::uint32_t colour, float localZ) {
    sizeRecord = size;
    SetPosition(position);
    if (texturePath) {
        Load(*texturePath);
    }
    const float w = size.halfWidth;
    const float h = size.halfHeight;
    const std::uint32_t c = colour != 0 ? colour : kOpaqueWhite;
    const std::array<BoardVertex, kMaxBoardVertices> fan{{{-w, -h, localZ, c, 0.0f, 1.0f},
                                                          {-w, h, localZ, c, 0.0f, 0.0f},
                                                          {w, h, localZ, c, 1.0f, 0.0f},
                                                          {w, -h, localZ, c, 1.0f, 1.0f}}};
    return SetVertices(fan);
}

bool BoardPolygon::SetVertices(std::span<const BoardVertex> source) {
    if (source.empty() || source.size() > vertices.size()) {
        std::cerr << "quillowby: a board has 1 to " << kMaxBoardVertices << " corners, not " << source.size()
                  << '\n';
        return false;
    }
    if (device == nullptr) {
        device = Manager::context.device;
    }
    vertexCount = static_cast<std::int32_t>(source.size());
    if (vertexBuffer.empty()) {
        vertexBuffer.resize(source.size());
    }
    std::ranges::copy(source, vertices.begin());
    return true;
}

bool BoardPolygon::ReadVertices(std::span<BoardVertex> destination, int first) const {
    if (first < 0 || static_cast<std::size_t>(first) + destination.size() > vertexBuffer.size()) {
        return false;
    }
    // The corners as last set, even before the first draw has copied them into the buffer.
    std::copy_n(vertices.begin() + first, destination.size(), destination.begin());
    return true;
}

void BoardPolygon::SetAlpha(float alpha) {
    CreateBoard(std::nullopt, sizeRecord, Position(), WithAlpha(kOpaqueWhite, alpha), 0.0f);
}

} // namespace Karst::DirectX::Primitive
