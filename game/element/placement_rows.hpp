#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

// The rows of a stage's four placement files, read before any element is made: every row
// becomes one element of its family (terrain layer pieces from the object file, materials and
// silhouette objects from the material file, enemies, checkpoints).

/// Object and material placement files give positions in tenths of world units.
inline constexpr float kPlacementTenthsToWorldUnits = 0.1f;

/// One terrain piece, material or silhouette object.
struct ObjectPlacementRow {
    std::string type;
    /// Every resource path of the row, in document order; layer pieces use the first.
    std::vector<std::string> resourcePaths;
    std::string polygonPath;
    std::int32_t layer = 0;
    /// In tenths of world units.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    /// The row's x and y in world units.
    glm::vec2 WorldPosition() const {
        return {x * kPlacementTenthsToWorldUnits, y * kPlacementTenthsToWorldUnits};
    }

    friend bool operator==(const ObjectPlacementRow&, const ObjectPlacementRow&) = default;
};

/// One enemy; positions in world units.
struct CharacterPlacementRow {
    std::string type;
    std::int32_t layer = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool wanders = false;
    bool jumps = false;

    friend bool operator==(const CharacterPlacementRow&, const CharacterPlacementRow&) = default;
};

/// One checkpoint: seven values, copied in this order into the checkpoint; world units.
struct CheckPointPlacementRow {
    std::int32_t type = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    std::int32_t depthLevel = 0;

    friend bool operator==(const CheckPointPlacementRow&, const CheckPointPlacementRow&) = default;
};

/// The four tables of one stage, rows in file order.
struct StagePlacements {
    std::vector<ObjectPlacementRow> objects;
    std::vector<ObjectPlacementRow> materials;
    std::vector<CharacterPlacementRow> characters;
    std::vector<CheckPointPlacementRow> checkPoints;
};
