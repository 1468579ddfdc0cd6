/*
 * Builds a backdrop from a fixed table, one textured board per row, each placed at a shared base
 * point plus its own offset.
 */
#include "app/scenes/title/title_city.hpp"

#include <glm/vec3.hpp>
#include <string>

namespace {

/// Every building stands relative to this point.
constexpr glm::vec3 kCityBase{0.0f, 0.0f, 5.0f};

// One row of the table; the sizes are half extents, as CreateBoard's size record takes them.
struct BuildingPlacement {
    const char* texture;
    float halfWidth;
    float halfHeight;
    glm::vec3 offset;
};

// Four thirds of the ordinary half-size on both axes (29.58 to 39.44, 51.6 to 68.8), so the
// proportions match.
constexpr float kLargeBuildingHalfWidth = 39.44f;
constexpr float kLargeBuildingHalfHeight = 68.8f;
constexpr float kBuildingHalfWidth = 29.58f;
constexpr float kBuildingHalfHeight = 51.6f;

// Row order decides which element of buildings gets which picture. With the base's z of 5 added,
// the boards stand from z 10 to z 25. Raising kBuildingCount needs a new row too, since a missing
// one would be zero-filled and pass a null texture to std::string.
constexpr std::array<BuildingPlacement, TitleCity::kBuildingCount> kBuildingPlacements{{
    {"Resource/Model/Title/Building008.png",
     kLargeBuildingHalfWidth,
     kLargeBuildingHalfHeight,
     {0.0f, 0.0f, 20.0f}},
    {"Resource/Model/Title/Building007.png", kBuildingHalfWidth, kBuildingHalfHeight, {0.0f, 0.0f, 19.0f}},
    {"Resource/Model/Title/Building006.png", kBuildingHalfWidth, kBuildingHalfHeight, {-5.0f, 5.0f, 13.0f}},
    {"Resource/Model/Title/Building005.png", kBuildingHalfWidth, kBuildingHalfHeight, {-10.0f, 0.0f, 9.0f}},
    {"Resource/Model/Title/Building004.png", kBuildingHalfWidth, kBuildingHalfHeight, {0.0f, 0.0f, 13.0f}},
    {"Resource/Model/Title/Building003.png", kBuildingHalfWidth, kBuildingHalfHeight, {0.0f, 0.0f, 6.0f}},
    {"Resource/Model/Title/Building002.png", kBuildingHalfWidth, kBuildingHalfHeight, {0.0f, 0.0f, 7.0f}},
    {"Resource/Model/Title/Building001.png", kBuildingHalfWidth, kBuildingHalfHeight, {0.0f, 0.0f, 5.0f}},
}};

} // namespace

void TitleCity::SetUp() {
    for (std::size_t index = 0; index < buildings.size(); ++index) {
        const BuildingPlacement& placement = kBuildingPlacements[index];
        Karst::DirectX::Primitive::BoardSizeRecord size;
        size.halfWidth = placement.halfWidth;
        size.halfHeight = placement.halfHeight;
        buildings[index].CreateBoard(std::string(placement.texture), size, kCityBase + placement.offset, 0,
                                     0.0f);
    }
}
