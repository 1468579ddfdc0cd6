// A terrain piece's collision outline, loaded into a world that then takes one step, so the
// edges an outline makes also meet the physics.
#include "dropped_messages.hpp"
#include "fuzz_input_file.hpp"
#include "game/physics/body.hpp"
#include "game/physics/outline_body_loader.hpp"
#include "game/physics/world_base.hpp"

#include <cstddef>
#include <cstdint>

namespace {

constexpr float kStepRate = 30.0f;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzInputFile input("piece.obj");
    const std::filesystem::path& path = input.Write(data, size);
    Tumble::Physics::World::Base world;
    Tumble::Physics::Module::Body body;
    Tumble::Physics::OutlineExtents extents;
    if (Tumble::Physics::LoadOutlineBody(body, b2Vec2(0.0f, 0.0f), extents, path)) {
        world.Step(kStepRate);
    }
    return 0;
}
