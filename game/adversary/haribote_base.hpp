#pragma once

#include "game/effect/effect_type.hpp"
#include "game/element/3d_element_base.hpp"
#include "game/physics/animation_drawable_body.hpp"

#include <glm/vec3.hpp>
#include <memory>

class CElementStorage;

/// What the stage's list work reads of a papier-mâché figure: where it is, whether it asks for
/// a minion this frame and whether it is finished.
struct HariboteStatus {
    glm::vec3 position{0.0f};
    bool spawnPulse = false;
    bool removeFlag = false;
};

// The papier-mâché phase at the end of the boss stage: the figures that toss minions from high
// above the arena and the minions they toss. Both live in one list of the storage, the figures
// first, and the stage's list work reads them only through their status, so it never needs to
// know which is which.
class HariboteBase : public C3DElementBase {
public:
    HariboteBase() = default;
    /// Copies the place and both flags; the body and the model start empty, made by Init.
    HariboteBase(const HariboteBase& other);
    /// Leaves the draw list, if it is still in it; the body leaves the world.
    ~HariboteBase() override;
    HariboteBase& operator=(const HariboteBase&) = delete;

    /// Leaves the draw list; the body and the state machine go with the element.
    void Uninit() override;
    /// Draws the model where the body is, focused on the player's depth.
    void Draw() override;
    /// The model's faces come out opaque or not wherever it stands.
    bool DrawsOnlyOpaque() const override { return body.DrawsOnlyOpaque(); }
    /// A new element of the same class with this one's place and flags; the caller owns it.
    virtual std::unique_ptr<HariboteBase> Clone() const = 0;

    /// Puts the element where its kind enters the arena.
    virtual void PlaceAtEntry() = 0;
    /// The place and the two flags, as the stage's list work reads them.
    HariboteStatus GetStatus() const { return HariboteStatus{position, spawnPulse, removeFlag}; }
    /// Asks the effect manager (when there is one) for effect `type` at `at`, drawn at `scale`.
    static void RequestEffect(EffectType type, const glm::vec3& at, float scale);

    /// Where the element is.
    glm::vec3 position{0.0f};
    /// Figures only: set in the frames in which a minion is to be tossed.
    bool spawnPulse = false;
    /// Minions only: set once it has fallen out of the arena; the list work then removes it.
    bool removeFlag = false;
    /// The depth the model is focused at: the player's, as of the last update.
    float focusDepth = 0.0f;
    /// The model and the physics body.
    Tumble::DirectX::Animation::DrawableBody body;
};

/// The boss stage's pass over the papier-mâché list: Update of every element, the figures'
/// arrival once the first boss has left, then (while the list holds anything) a minion when
/// the first figure asks for one and the finished minions taken out of play. Nothing while the
/// stage keeps no such list.
void RunHaribotePass(CElementStorage& storage);
