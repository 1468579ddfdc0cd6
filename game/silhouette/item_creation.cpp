#include "game/silhouette/item_creation.hpp"

#include "game/player/player.hpp"
#include "game/silhouette/item_spawning.hpp"

#include <array>

namespace {

/// Each shape's bit in a pair's code.
std::int32_t PairBit(MaterialKind kind) {
    switch (kind) {
    case MaterialKind::Circle:
        return 4;
    case MaterialKind::Triangle:
        return 2;
    case MaterialKind::Stick:
        return 1;
    }
    return 0;
}

/// A second wheel, an air horn's parts and the lower part of a bomb or a flask sit one and a
/// half sizes from their partner.
constexpr float kBeside = 1.5f;

} // namespace

const char* PairItemName(MaterialKind first, MaterialKind second) {
    switch (PairBit(first) | PairBit(second)) {
    case 4:
        return "Bike";
    case 2:
        return "JumpStool";
    case 6:
        return "AirHorn";
    case 1:
        return "NurseCall";
    case 5:
        return "Bomb";
    case 3:
        return "Flask";
    default:
        return "";
    }
}

SnapPlacement SnapOnto(const CSilhouetteMaterialBase& joining, const CSilhouetteMaterialBase& partner, float playerX) {
    const float s = joining.parameter.size;
    const float partnerSize = partner.parameter.size;
    const MaterialKind own = joining.parameter.kind;
    const MaterialKind other = partner.parameter.kind;
    if (own == other) {
        switch (own) {
        case MaterialKind::Circle: {
            const bool partnerRightOfPlayer = partner.parameter.position.x - playerX > 0.0f;
            return {glm::vec2(partnerRightOfPlayer ? -kBeside * s : kBeside * s, 0.0f), SnapTurn::None};
        }
        case MaterialKind::Triangle:
            return {glm::vec2(0.0f, kBeside * s), SnapTurn::UpsideDown};
        case MaterialKind::Stick:
            return {glm::vec2(0.0f), SnapTurn::Across};
        }
    }
    switch (own) {
    case MaterialKind::Triangle:
        // Onto a circle: the air horn's bell; onto a stick: the flask's body below its neck.
        return {other == MaterialKind::Circle ? glm::vec2(kBeside * s, 0.0f)
                                              : glm::vec2(0.0f, s - kBeside * partnerSize),
                SnapTurn::None};
    case MaterialKind::Circle:
        // Onto a triangle: the horn's mouthpiece; onto a stick: the bomb's ball under its fuse.
        return {other == MaterialKind::Triangle ? glm::vec2(-kBeside * s, 0.0f)
                                                : glm::vec2(0.0f, s - kBeside * partnerSize),
                SnapTurn::None};
    case MaterialKind::Stick:
        // Onto a circle: the bomb's fuse; onto a triangle: the flask's neck.
        return {other == MaterialKind::Circle ? glm::vec2(0.0f, partnerSize) : glm::vec2(0.0f, s - partnerSize),
                SnapTurn::None};
    }
    return {};
}

void MakePairItem(CSilhouetteMaterialBase& joining) {
    CSilhouetteMaterialBase* partner = joining.partner;
    joining.parameter.lostFlag = 1;
    if (partner == nullptr) {
        return;
    }
    partner->parameter.lostFlag = 1;
    const CPlayer* player = RunningPlayer();
    const glm::vec3 from = joining.parameter.position;
    const glm::vec3 to = partner->parameter.position;
    const glm::vec3 middle(from.x + (to.x - from.x) / 2.0f, from.y + (to.y - from.y) / 2.0f, from.z);
    SpawnItem(PairItemName(joining.parameter.kind, partner->parameter.kind), middle,
              player != nullptr ? player->parameter.depthLevel : joining.parameter.depthLevel,
              joining.parameter.size);
}
