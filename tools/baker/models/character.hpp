#pragma once

#include "tools/baker/models/clip.hpp"
#include "tools/baker/models/model_mesh.hpp"
#include "tools/baker/models/palette.hpp"
#include "tools/baker/models/skeleton.hpp"

#include <string>
#include <vector>

// Everything the baker knows of one character: its bones, its paper skin, its colours and the
// animation resources the game loads it as (the nurse is two, "Player1" and "Player2", one per
// set of clips the states choose from).
namespace Baker::Models {

/// One animation resource of a character: the name the game loads and its clips by number.
struct AnimationResource {
    std::string name;
    std::vector<Clip> clips;
};

struct Character {
    /// Names the palette picture ("<name>.png") written beside the models.
    std::string name;
    Skeleton skeleton;
    Palette palette;
    ModelMesh mesh;
    std::vector<AnimationResource> resources;
    /// The mesh resource name the rest pose is also written as (empty for none).
    std::string staticMeshName;
};

/// The player: a small nurse in cap and apron, feet at the origin, about 8 units tall.
Character Nurse();
/// The ordinary enemy: a round germ whose middle sits where its touch box does.
Character Germ();
/// The boss: a papier-mache giant centred on its origin, matching its body box at its scale.
Character PapierMacheBoss();

} // namespace Baker::Models
