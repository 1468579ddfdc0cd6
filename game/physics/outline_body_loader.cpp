#include "game/physics/outline_body_loader.hpp"

#include "engine/platform/text_file.hpp"
#include "game/physics/body.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/body_fixture.hpp"
#include "game/physics/fixture_material.hpp"
#include "game/physics/shape_builders.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Tumble::Physics {

namespace {

// The piece's body is built around this tiny circle, so it exists even when the outline
// gives no edge.
constexpr float kCoreRadius = 0.01f;
constexpr BodyFlags kPieceFlags{true, true};
const std::string kVertexWord = "v";
// Normals follow the vertices in an export; nothing after them is read.
const std::string kNormalWord = "vn";
// Real outlines have under 100 vertices; hundreds of thousands of edges overwhelm the physics.
constexpr std::size_t kMaxVertices = 1024;

std::optional<float> ParseNumber(const std::string& word) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (first != last && *first == '+') {
        ++first;
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value * kOutlineScale)) {
        return std::nullopt;
    }
    return value * kOutlineScale;
}

bool Complain(const std::filesystem::path& path, const std::string& problem) {
    std::cerr << "quillowby: outline " << path << ' ' << problem << "; the piece gets no collision\n";
    return false;
}

// The vertices of the file, scaled, up to the first normal; none when the file is unusable.
std::optional<std::vector<b2Vec2>> ReadVertices(const std::filesystem::path& path) {
    std::string problem;
    const std::optional<std::string> text = Karst::Platform::ReadTextFile(path, problem);
    if (!text) {
        Complain(path, problem);
        return std::nullopt;
    }
    std::istringstream file(*text);
    std::vector<b2Vec2> vertices;
    std::string word;
    while (file >> word && word != kNormalWord) {
        if (word != kVertexWord) {
            continue;
        }
        if (vertices.size() == kMaxVertices) {
            Complain(path, "has a vertex " + std::to_string(kMaxVertices + 1) + ", more than the " +
                               std::to_string(kMaxVertices) + " an outline may have");
            return std::nullopt;
        }
        std::string xWord;
        std::string yWord;
        file >> xWord >> yWord;
        const std::optional<float> x = ParseNumber(xWord);
        const std::optional<float> y = ParseNumber(yWord);
        if (!x || !y) {
            Complain(path, "has a vertex " + std::to_string(vertices.size() + 1) +
                               " that is not two numbers (\"" + xWord + "\", \"" + yWord + "\")");
            return std::nullopt;
        }
        vertices.emplace_back(*x, *y);
    }
    if (file.bad()) {
        Complain(path, "could not be read to the end");
        return std::nullopt;
    }
    return vertices;
}

// The running rule of the board size: the half size grows to cover the vertex on either
// side of 0, and the centre follows the covered span.
void ExtendAxis(float value, float& half, float& centre) {
    const float low = std::min(value, -half);
    const float high = std::max(half, value);
    half = std::abs(low - high) / 2.0f;
    centre = (low + high) / 2.0f;
}

void Extend(OutlineExtents& extents, b2Vec2 vertex) {
    ExtendAxis(vertex.x, extents.halfWidth, extents.centerX);
    ExtendAxis(vertex.y, extents.halfHeight, extents.centerY);
}

void AddEdge(Module::Body& body, b2Vec2 from, b2Vec2 to) {
    auto holder = std::make_unique<BodyFixture>();
    if (MakeEdge(*holder, from, to, b2Vec2(0.0f, 0.0f), kLayerMaterial)) {
        body.AddFixture(std::move(holder));
    }
}

} // namespace

bool LoadOutlineBody(Module::Body& body, b2Vec2 position, OutlineExtents& extents,
                     const std::filesystem::path& path) {
    if (body.GetBody() != nullptr) {
        return false;
    }
    const std::optional<std::vector<b2Vec2>> vertices = ReadVertices(path);
    if (!vertices || !BuildCircleBody(body, position, kCoreRadius, kLayerMaterial, kPieceFlags)) {
        return false;
    }
    if (vertices->empty()) {
        std::cerr << "quillowby: outline " << path << " has no vertices; the piece is a point\n";
    }
    OutlineExtents measured;
    for (std::size_t i = 0; i < vertices->size(); ++i) {
        Extend(measured, (*vertices)[i]);
        if (i > 0) {
            AddEdge(body, (*vertices)[i - 1], (*vertices)[i]);
        }
    }
    if (vertices->size() > 1) {
        AddEdge(body, vertices->back(), vertices->front());
    }
    extents = measured;
    return true;
}

} // namespace Tumble::Physics
