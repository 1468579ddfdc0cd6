/*
 * Tests whether a body's outline encloses a point. OutlineContains gathers the outline from the
 * edge fixtures and asks OutlineWinding for the winding number; anything but 0 counts as inside,
 * so either drawing direction works. The points are gathered anew on each call.
 */
#include "game/layer/outline_winding.hpp"

#include "game/physics/body.hpp"
#include "game/physics/body_fixture.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <vector>

// For the square (0,0), (2,0), (2,2), (0,2) and the point (1,1), the right edge runs upward and
// adds 1, the left edge crosses at x = 0 and is ignored, so the result is 1.
int OutlineWinding(std::span<const glm::vec2> outline, glm::vec2 point) {
    int winding = 0;
    for (std::size_t index = 0; index < outline.size(); ++index) {
        const glm::vec2 start = outline[index];
        const glm::vec2 end = outline[(index + 1) % outline.size()];
        // A vertex exactly at the point's height counts as above for both its edges, so an outline
        // passing through it counts once. Horizontal edges drop out, which keeps the divisor end.y
        // - start.y from being 0.
        const bool startAbove = start.y >= point.y;
        const bool endAbove = end.y >= point.y;
        if (startAbove == endAbove) {
            continue;
        }
        const bool bothRight = start.x >= point.x && end.x >= point.x;
        const float crossingX = start.x + (point.y - start.y) * (end.x - start.x) / (end.y - start.y);
        if (bothRight || crossingX >= point.x) {
            winding += startAbove ? -1 : +1;
        }
    }
    return winding;
}

namespace {

/// The start points of the body's edge fixtures in world space; the first fixture is the small
/// circle every outline body begins with.
std::vector<glm::vec2> OutlineOf(const Tumble::Physics::Module::Body& body) {
    std::vector<glm::vec2> outline;
    const b2Body* physicsBody = body.GetBody();
    if (physicsBody == nullptr) {
        return outline;
    }
    // Only the position is added, not the body's angle, so the points fit a body that is not
    // rotated.
    const b2Vec2 origin = physicsBody->GetPosition();
    const auto& fixtures = body.GetFixtures();
    for (std::size_t index = 1; index < fixtures.size(); ++index) {
        const b2Fixture* fixture = fixtures[index]->fixture;
        if (fixture == nullptr || fixture->GetType() != b2Shape::e_edge) {
            continue;
        }
        const auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
        outline.emplace_back(edge->m_vertex1.x + origin.x, edge->m_vertex1.y + origin.y);
    }
    return outline;
}

} // namespace

bool OutlineContains(const Tumble::Physics::Module::Body& body, glm::vec2 point) {
    if (body.GetFixtures().size() < 2) {
        return false;
    }
    const std::vector<glm::vec2> outline = OutlineOf(body);
    return !outline.empty() && OutlineWinding(outline, point) != 0;
}
