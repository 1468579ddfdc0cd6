#pragma once

#include "game/silhouette/silhouette_material.hpp"

#include <glm/vec2.hpp>

// The rule at the heart of the puzzle: which item a joined pair of shapes becomes, where the
// dropped shape snaps to beside its partner, and the making of the item once the player has
// stepped behind the pair.

/// How the dropped material is turned when it snaps on.
enum class SnapTurn { None, UpsideDown, Across };

/// Where the dropped (joining) material goes relative to its partner.
struct SnapPlacement {
    /// Added to the partner's x and y.
    glm::vec2 offset{0.0f};
    SnapTurn turn = SnapTurn::None;
};

/// The prototype name of the item a pair of these two kinds makes; the order does not matter.
const char* PairItemName(MaterialKind first, MaterialKind second);

/// Where `joining` snaps onto `partner`. A second wheel goes on the side of the first that
/// faces the player, whose x is `playerX`.
SnapPlacement SnapOnto(const CSilhouetteMaterialBase& joining, const CSilhouetteMaterialBase& partner, float playerX);

/// Uses up the pair that `joining` forms with its partner: both are marked lost, and the pair's
/// item is made halfway between them on the player's level, with the joining material's size.
void MakePairItem(CSilhouetteMaterialBase& joining);
