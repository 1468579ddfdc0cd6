#pragma once

#include "engine/graphics/board_polygon.hpp"

#include <array>

// The paper city behind the title's cages: eight buildings stood at different depths, the
// farthest and largest at the back.
class TitleCity {
public:
    static constexpr int kBuildingCount = 8;

    /// Stands every building at its place.
    void SetUp();

    std::array<Karst::DirectX::Primitive::BoardPolygon, kBuildingCount> buildings;
};
