#include "app/scenes/title/cage_set.hpp"

#include "engine/core/random_numbers.hpp"

#include <cmath>
#include <string>

namespace {

/// A cage's picture, where it hangs, its half-size, and the range its random sway limit is drawn
/// from: limit = (random mod modulus) * unit + least.
struct CagePlacement {
    const char* texture;
    glm::vec3 position;
    float halfWidth;
    float halfHeight;
    std::int32_t modulus;
    float unit;
    float least;
};

// The first cage sways in finer steps; the small offsets keep the limits apart.
constexpr std::array<CagePlacement, CageSet::kCageCount> kCagePlacements{{
    {"Resource/Model/Title/Cage1.png", {-11.7f, 44.02f, 9.5f}, 3.21f, 12.24f, 25, 0.0001f, 0.015f + 0.00005f},
    {"Resource/Model/Title/Cage2.png", {-17.3f, 32.45f, 9.4f}, 5.58f, 20.1f, 10, 0.001f, 0.005f + 0.00004f},
    {"Resource/Model/Title/Cage3.png", {-0.8f, 39.754f, 9.3f}, 3.45f, 15.09f, 10, 0.001f, 0.005f + 0.00003f},
    {"Resource/Model/Title/Cage4.png", {-10.8f, 42.205f, 9.2f}, 4.62f, 22.41f, 10, 0.001f, 0.005f + 0.00002f},
    {"Resource/Model/Title/Cage5.png", {-0.3f, 38.255f, 9.6f}, 4.29f, 27.51f, 10, 0.001f, 0.005f + 0.00001f},
    {"Resource/Model/Title/Cage6.png", {-7.9f, 34.37f, 9.6f}, 5.88f, 34.74f, 10, 0.001f, 0.005f},
}};

constexpr const char* kPatientTexture = "Resource/Model/Title/Patient.png";
/// Just in front of the back of its cage.
constexpr glm::vec3 kPatientPosition{-0.16f, 17.88f, 9.61f};
constexpr float kPatientHalfWidth = 2.82f;
constexpr float kPatientHalfHeight = 4.74f;

/// A cage speeds up or slows down by this much per frame.
constexpr float kCageSwayStep = 0.0001f;
/// The patient's tremble: a jolt this big one way, a still frame, the other way, a still frame.
constexpr float kTrembleStep = 0.09f;
constexpr float kTrembleAlpha = 0.8f;

void PlaceCageBoard(Karst::DirectX::Primitive::BoardPolygon& board, const char* texture,
                    const glm::vec3& position, float halfWidth, float halfHeight) {
    Karst::DirectX::Primitive::BoardSizeRecord size;
    size.halfWidth = halfWidth;
    size.halfHeight = halfHeight;
    board.CreateBoard(std::string(texture), size, position, 0, 0.0f);
}

void MoveBoardAlongX(Karst::DirectX::Primitive::BoardPolygon& board, float distance) {
    board.SetPosition(board.Position() + glm::vec3(distance, 0.0f, 0.0f));
}

} // namespace

void CageSet::SetUp() {
    for (std::size_t index = 0; index < cages.size(); ++index) {
        const CagePlacement& placement = kCagePlacements[index];
        SwayingCage& cage = cages[index];
        const std::int32_t draw = Karst::Random::RandomNumber();
        if (index == 0) {
            // The set has always drawn one number more after the first cage's.
            Karst::Random::RandomNumber();
        }
        cage.basePosition = placement.position;
        cage.swayLimit = static_cast<float>(draw % placement.modulus) * placement.unit + placement.least;
        cage.velocity = 0.0f;
        cage.direction = 1.0f;
        PlaceCageBoard(cage.board, placement.texture, placement.position, placement.halfWidth,
                       placement.halfHeight);
    }
    PlaceCageBoard(patient, kPatientTexture, kPatientPosition, kPatientHalfWidth, kPatientHalfHeight);
}

void CageSet::Update() {
    for (SwayingCage& cage : cages) {
        Swing(cage);
        MoveBoardAlongX(cage.board, cage.velocity);
    }
    MoveBoardAlongX(patient, cages[kPatientCage].velocity);
    if (patientTrembling) {
        Tremble();
    }
}

void CageSet::Swing(SwayingCage& cage) {
    const float before = cage.velocity;
    if (cage.direction > 0.0f && cage.velocity < cage.swayLimit) {
        cage.velocity += kCageSwayStep;
    } else if (cage.direction <= 0.0f && cage.velocity > -cage.swayLimit) {
        cage.velocity -= kCageSwayStep;
    } else {
        cage.direction = -cage.direction;
    }
    // A cage told to rest keeps swinging until it passes its resting point, and stays there.
    if (!cage.swaying && (before == 0.0f || std::signbit(before) != std::signbit(cage.velocity))) {
        cage.velocity = 0.0f;
    }
}

void CageSet::Tremble() {
    trembleVelocity += kTrembleStep * trembleDirection;
    if (std::fabs(trembleVelocity) >= kTrembleStep) {
        trembleDirection = -trembleDirection;
    }
    MoveBoardAlongX(patient, trembleVelocity);
    patient.SetAlpha(kTrembleAlpha);
}

void CageSet::SetCagesSwaying(bool swaying) {
    for (SwayingCage& cage : cages) {
        cage.swaying = swaying;
    }
}

void CageSet::SetPatientTrembling(bool trembling) {
    patientTrembling = trembling;
}
