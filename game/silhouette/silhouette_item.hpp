#pragma once

#include "engine/graphics/board_polygon.hpp"
#include "game/effect/effect_type.hpp"
#include "game/element/3d_element_base.hpp"
#include "game/element/element_state_machine.hpp"
#include "game/element/element_state_storage.hpp"
#include "game/element/family_pass.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/material_body.hpp"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// What every item shares: the short-lived elements a joined silhouette turns into (a bike, a
// jump stool, an air horn, a nurse call, a bomb, a flask) and the two bullets the horn and the
// flask fire. An item announces itself with an effect, acts once and is removed; most vanish
// as soon as the player leaves their depth level. Each item class has its own shared states.

/// The item codes: the six items joined pairs make, then the two bullets.
enum ItemKind : std::int32_t {
    kItemBike = 0,
    kItemJumpStool = 1,
    kItemAirHorn = 2,
    kItemNurseCall = 3,
    kItemBomb = 4,
    kItemFlask = 5,
    kItemFlaskBullet = 6,
    kItemAirHornBullet = 7,
};

/// The item factory's prototype name of an item code ("Bike", "AirHornBullet", ...); empty for a
/// number that is no item.
std::string_view ItemPrototypeName(std::int32_t kind);

/// Where an item is and how far along it is.
struct SilhouetteItemParameter {
    virtual ~SilhouetteItemParameter() = default;
    /// An ItemKind.
    std::int32_t itemKind = 0;
    glm::vec3 position{0.0f};
    /// Half-extent or radius of the item's main shape.
    float size = 0.0f;
    /// Index of the current state in the item's own state storage.
    std::int32_t stateIndex = 0;
    std::int32_t depthLevel = 0;
    /// Frames of a fuse, a lifetime or a delay; what it counts depends on the item and state.
    std::int32_t counter = 0;
    /// Set when the item is finished; the item pass then takes it out of play.
    std::uint8_t removeFlag = 0;
};

class CSilhouetteItemBase : public C3DElementBase {
public:
    /// Every item body stays upright and may sleep.
    static constexpr Tumble::Physics::BodyFlags kBodyFlags{true, true};

    /// Leaves the draw list if it is still in it.
    ~CSilhouetteItemBase() override;

    /// Bodies, board, state machine and draw list; counts the item in the game's progress.
    void Init() override = 0;
    /// Leaves the draw list and drops the state machine.
    void Uninit() override = 0;
    /// The level test (for items that leave with the player's level), the state, then the view depth.
    void Update() override = 0;
    /// The board as an active board: its outline, then the board itself. Nothing while the
    /// stage's objects are hidden.
    void Draw() override;
    /// The board's plane (the outline lies in it too).
    std::optional<float> FlatPlaneZ() const override { return drawable.FacingPlaneZ(); }
    /// An item whose board was never given corners (a bullet, the nurse call) draws nothing.
    bool DrawsOnlyOpaque() const override { return drawable.vertexCount == 0; }
    /// A new item of the same class with this one's parameter; no body, board or state machine.
    virtual std::unique_ptr<CSilhouetteItemBase> Clone() const = 0;
    /// Takes the position, the depth level and the size of the silhouette it stands for; each
    /// item derives its own size, height and counter from them.
    virtual void Place(const glm::vec3& position, std::int32_t depthLevel, float size) = 0;
    /// Builds the item's body: by default a circle of radius `size` at `position` on `body`,
    /// upright and allowed to sleep; dynamic when the material's density is above 0.
    virtual bool CreateBody(glm::vec2 position, float size, Tumble::Physics::FixtureMaterial material);

    /// Asks the effect manager for effect `type` at the item's position, at scale 1. Returns the
    /// frames that effect will run (its latest effect duration), 0 when no effect was made.
    std::int32_t RequestEffect(EffectType type) const;
    /// The life left to the effect the effect manager made last; 0 when there is none.
    static std::int32_t LatestEffectDuration();

    /// Counts one frame off `counter`; true in the frame it runs out (it was 1). A counter at 0 or
    /// below has run out before and stays where it is.
    bool CountDown();
    /// The active wait of the horn, the bomb, the flask and the jump stool: the item is
    /// finished in the frame its counter runs out.
    void ActiveExecute();
    /// The flight of a bullet: its counter runs down, a force that cancels the world's gravity
    /// keeps it flying straight, and it is finished when the counter runs out.
    void BulletExecute();

    /// Whether the running player stands on the item: strictly inside its width, with its feet
    /// strictly between the item's top and `height` above it.
    bool PlayerStandsOn(float height) const;
    /// Takes the item out of the running stage's draw list, if it is in it (states that hide the
    /// item for good do so).
    using C3DElementBase::RemoveFromDrawer;
    /// Makes `target` an attacking body: every fixture a sensor (it reports what it touches and
    /// pushes nothing) of the items' kind, which enemies and bosses react to.
    static void MakeAttackingSensor(Tumble::Physics::Module::Body& target);
    /// Sets the velocity of `target` (nothing without a Box2D body).
    static void SetVelocityOf(const Tumble::Physics::Module::Body& target, glm::vec2 velocity);
    /// The velocity of `target` (zero without a Box2D body).
    static glm::vec2 VelocityOf(const Tumble::Physics::Module::Body& target);
    /// Shows the board once the appearance effect has played: counts the wait down and makes the
    /// board visible when it is over (at once when there was nothing to wait for).
    void ShowOnceAppeared();

    SilhouetteItemParameter parameter;
    Karst::DirectX::Primitive::BoardPolygon drawable;
    Tumble::Physics::Module::MaterialBody body;

protected:
    CSilhouetteItemBase() = default;
    /// A clone copies the parameter only.
    CSilhouetteItemBase(const CSilhouetteItemBase& other);

    /// Every item's placement: position, level, size, first state, not finished, its code.
    void PlaceAs(ItemKind kind, const glm::vec3& position, std::int32_t depthLevel, float size);
    /// Makes the item's board: a square of the item's size at its position, showing the picture
    /// at `texturePath` when given. The drawer draws it (the device manager's own pass does not).
    void CreateItemBoard(const std::optional<std::string>& texturePath);
    /// Marks the item finished when the running player stands on another depth level.
    void RemoveIfPlayerChangedLevel();
    /// Position x and y from the body, and the board moved there.
    void FollowBody();
};

/// How the shared Update treats an item class.
struct ItemUpdateRule {
    /// The item is finished as soon as the player's depth level differs from its own.
    bool leavesWithPlayersLevel = true;
    /// The item's position and board follow its body every frame.
    bool followsBody = false;
};

/// An item class with its own state machine over its own state storage. Item is the class
/// itself, which names its item code `kKind` and its update rule `kUpdateRule`; States is its
/// state storage.
template <typename Item, typename States>
class CSilhouetteItem : public CSilhouetteItemBase {
public:
    /// Leaves the draw list and drops the state machine.
    void Uninit() override {
        RemoveFromDrawer();
        stateMachine.reset();
    }
    /// The level test (unless the class keeps across levels), the state, the body follow (for
    /// classes that follow it), then the view depth from the board.
    void Update() override {
        if constexpr (Item::kUpdateRule.leavesWithPlayersLevel) {
            RemoveIfPlayerChangedLevel();
        }
        if (stateMachine) {
            stateMachine->Update();
        }
        if constexpr (Item::kUpdateRule.followsBody) {
            FollowBody();
        }
        UpdateViewDepth(drawable.Position());
    }
    /// A new item of the class with this one's parameter.
    std::unique_ptr<CSilhouetteItemBase> Clone() const override {
        return std::make_unique<Item>(static_cast<const Item&>(*this));
    }
    /// Changes to the state at `index` of the class's storage.
    void ChangeState(std::int32_t index) {
        if (stateMachine) {
            stateMachine->ChangeState(EnsureStateStorage<States>().GetState(index));
        }
    }

    /// The class's state storage.
    using StateStorage = States;

    std::unique_ptr<CElementStateMachine<Item>> stateMachine;

protected:
    CSilhouetteItem() = default;
    /// A clone has no state machine until its Init.
    CSilhouetteItem(const CSilhouetteItem& other) : CSilhouetteItemBase(other) {}

    /// Makes the state machine and enters the first state.
    void StartStateMachine() {
        stateMachine = std::make_unique<CElementStateMachine<Item>>(static_cast<Item*>(this));
        stateMachine->Start(EnsureStateStorage<States>().GetState(0));
    }
};
