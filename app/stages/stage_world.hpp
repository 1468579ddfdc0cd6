#pragma once

#include "game/physics/world_base.hpp"

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>

class CElementStorage;

// What every stage builds its level in: the physics world and the process-wide element drawer
// and storage, with the depth levels the stage allows. Its end takes them down in the order
// they depend on each other, so no body outlives its world.
class StageWorld {
public:
    StageWorld() = default;
    ~StageWorld();
    StageWorld(const StageWorld&) = delete;
    StageWorld& operator=(const StageWorld&) = delete;

    /// Makes the physics world, the drawer and the storage (keeping any that exist), sets the
    /// storage's levels one unit apart up to maxDepthLevel and the shader's level distance to
    /// match; returns the storage.
    CElementStorage& Build(std::int32_t maxDepthLevel);
    /// Steps the physics world by one frame of the game's 30 a second.
    void Step();

private:
    std::unique_ptr<Tumble::Physics::World::Base> world;
};

/// The running stage's element storage; only valid between a stage's Init and its end.
CElementStorage& StageStorage();

/// The colour the levels behind the player fade into and how many of them are drawn.
void SetDepthOfFieldLook(const glm::vec4& backgroundColour, std::int32_t visibleLevelsBehind);
/// How many levels behind the player the depth-of-field pass draws.
void SetVisibleLevelsBehind(std::int32_t visibleLevelsBehind);
