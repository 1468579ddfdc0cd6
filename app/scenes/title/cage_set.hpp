#pragma once

#include "engine/graphics/board_polygon.hpp"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

// The cages hanging over the title's city, swaying on their ropes, and the patient sitting in
// one of them, riding its swing. In the close-up the cages come to rest and the patient
// trembles, a little see-through.
class CageSet {
public:
    static constexpr std::int32_t kCageCount = 6;
    /// The cage the patient sits in.
    static constexpr std::int32_t kPatientCage = 4;

    /// Hangs the cages, each with a random sway limit of its own, and seats the patient.
    void SetUp();
    /// One frame: every cage swings (or comes to rest), the patient rides along and trembles.
    void Update();
    /// Lets the cages swing freely, or has each stop the next time it passes its resting point.
    void SetCagesSwaying(bool swaying);
    /// Starts or stops the patient's trembling.
    void SetPatientTrembling(bool trembling);

    /// A cage on its rope: how far it has moved from where it hangs, how fast and which way.
    struct SwayingCage {
        Karst::DirectX::Primitive::BoardPolygon board;
        glm::vec3 basePosition{0.0f};
        float swayLimit = 0.0f;
        float velocity = 0.0f;
        float direction = 1.0f;
        bool swaying = false;
    };

    std::array<SwayingCage, kCageCount> cages;
    Karst::DirectX::Primitive::BoardPolygon patient;
    /// The patient's trembling, in world units per frame, and which way it runs.
    float trembleVelocity = 0.0f;
    float trembleDirection = 1.0f;
    bool patientTrembling = false;

private:
    static void Swing(SwayingCage& cage);
    void Tremble();
};
