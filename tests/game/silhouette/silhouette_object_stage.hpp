#pragma once

#include "game/element/element_drawer.hpp"
#include "game/element/family_pass.hpp"
#include "game/element/process_wide.hpp"
#include "game/layer/depth_mode_drawing.hpp"
#include "game/silhouette/pendulum.hpp"
#include "game/silhouette/silhouette_item.hpp"
#include "game/silhouette/static_flask.hpp"
#include "tests/game/player/player_stage.hpp"
#include "tests/support/frame_running.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// The player's small stage with silhouette objects and the item lists, run frame by frame as
// the play scene runs it: the layer-effect manager first, then the stage update (physics step,
// player, items, objects) only while no layer switch runs, plus once without the physics step
// in the frame before the level changes; then the draw. The player stands on ground at
// x -104..-24; objects are placed to its right, out of its way.
class ObjectStage : public testing::Test, public FrameRunning<ObjectStage, 600> {
protected:
    // The loops run the fixture's own frame.
    friend class FrameRunning<ObjectStage, 600>;

    ObjectStage() { stage.storage->CreateItemLists(); }

    /// Adds a row to the material placement table, as the stage file gives it: x and y in
    /// tenths of world units.
    void PlaceRow(const char* type, std::int32_t layer, float xTenths, float yTenths, float z = 0.0f) {
        ObjectPlacementRow row;
        row.type = type;
        row.resourcePaths = {std::string("Resource/Texture/SilhouetteObject/") +
                             (std::string(type) == "Pendulum" ? "Pendulum.png" : "FlaskBody.png")};
        row.layer = layer;
        row.x = xTenths;
        row.y = yTenths;
        row.z = z;
        stage.storage->placements.materials.push_back(row);
    }

    /// Makes the objects of the placed rows, then lets the player land on its ground; false
    /// when it never does.
    bool CreateObjectsAndSettle() {
        stage.storage->CreateSilhouetteObjects();
        return RunUntil([this] {
                   return stage.Player().parameter.stateIndex == CPlayerStateStorage::kIdle &&
                          stage.Player().IsOnGround();
               }) > 0;
    }

    /// One frame of play.
    void Frame() {
        stage.joypad.Update();
        LayerEffectManager& layerEffects = *stage.layerEffects;
        layerEffects.Update();
        if (layerEffects.moveFrames == 0) {
            StageUpdate(true);
        }
        if (std::abs(layerEffects.moveFrames) == LayerEffectManager::kSwitchFrames / 2) {
            StageUpdate(false);
        }
        ProcessWide<CElementDrawer>::Instance()->DrawAll();
    }

    /// Starts a switch one level back (or forward) and runs it to its end, where the stage
    /// update sees the new level. False when the switch was refused.
    bool StepLevel(bool backward) {
        if (!stage.layerEffects->RequestLayerMove(backward)) {
            return false;
        }
        return RunUntil([this] { return stage.layerEffects->moveFrames == 0; }) > 0;
    }
    bool StepBehind() { return StepLevel(true); }
    bool StepForward() { return StepLevel(false); }

    /// The object of row `index` among the objects made (rows of other types make none).
    template <typename Object>
    Object& ObjectAt(std::size_t index) const {
        auto position = stage.storage->silhouetteObjects->live.begin();
        std::advance(position, static_cast<std::ptrdiff_t>(index));
        auto* object = dynamic_cast<Object*>(*position);
        EXPECT_NE(object, nullptr) << "object " << index << " is of another kind";
        return *object;
    }
    CPendulum& PendulumAt(std::size_t index) const { return ObjectAt<CPendulum>(index); }
    CStaticFlask& FlaskAt(std::size_t index) const { return ObjectAt<CStaticFlask>(index); }

    /// Every item in play or waiting to join it.
    std::vector<const CSilhouetteItemBase*> Items() const {
        std::vector<const CSilhouetteItemBase*> made;
        for (const CSilhouetteItemBase* item : stage.storage->items->live) {
            made.push_back(item);
        }
        for (const CSilhouetteItemBase* item : stage.storage->items->pending) {
            made.push_back(item);
        }
        return made;
    }

    /// How many items of `kind` are in play or waiting to join it.
    int ItemsOfKind(std::int32_t kind) const {
        int count = 0;
        for (const CSilhouetteItemBase* item : Items()) {
            count += item->parameter.itemKind == kind ? 1 : 0;
        }
        return count;
    }

    /// Whether the object is in the running stage's draw list.
    static bool IsDrawn(const CSilhouetteObjectBase& object) {
        return ProcessWide<CElementDrawer>::Instance()->Contains(&object);
    }

    /// The collision filter entry the body's fixtures use; -1 without a body.
    static int FilterEntryOf(const Tumble::Physics::Module::Body& body) {
        if (body.GetFixtures().empty()) {
            return -1;
        }
        const std::uint16_t category = body.GetFixtures().front()->fixture->GetFilterData().categoryBits;
        for (int entry = 0; entry < Tumble::Physics::kCollisionFilterEntryCount; ++entry) {
            if ((1u << entry) == category) {
                return entry;
            }
        }
        return -1;
    }

    /// Whether the body is static or dynamic; none without a Box2D body.
    static std::optional<b2BodyType> BodyTypeOf(const Tumble::Physics::Module::Body& body) {
        if (body.GetBody() == nullptr) {
            return std::nullopt;
        }
        return body.GetBody()->GetType();
    }

    /// The distance between the pendulum's ball and its fixed point; NaN without a ball.
    static float RopeLength(const CPendulum& pendulum) {
        if (pendulum.body.GetBody() == nullptr) {
            return kNoBall;
        }
        return b2Distance(pendulum.body.GetBody()->GetPosition(), pendulum.anchorBody.GetBody()->GetPosition());
    }

    /// NaN without a ball.
    static glm::vec2 BallPosition(const CPendulum& pendulum) {
        if (pendulum.body.GetBody() == nullptr) {
            return glm::vec2(kNoBall);
        }
        const b2Vec2 position = pendulum.body.GetBody()->GetPosition();
        return {position.x, position.y};
    }

    /// NaN without a ball.
    static glm::vec2 BallVelocity(const CPendulum& pendulum) {
        if (pendulum.body.GetBody() == nullptr) {
            return glm::vec2(kNoBall);
        }
        const b2Vec2 velocity = pendulum.body.GetBody()->GetLinearVelocity();
        return {velocity.x, velocity.y};
    }

    PlayerStage stage;
    /// Stage updates run so far; the waits count these, not frames (the world stands still while
    /// the player steps between levels).
    int stageUpdates = 0;

private:
    static constexpr float kNoBall = std::numeric_limits<float>::quiet_NaN();

    void StageUpdate(bool stepPhysics) {
        ++stageUpdates;
        if (stepPhysics) {
            stage.world.Step(30.0f);
        }
        stage.Player().Update();
        RunFamilyPass(stage.storage->items);
        RunFamilyPass(stage.storage->silhouetteObjects);
    }
};

/// An object alone on a level, the player on level 0: the state it settles in and the filter
/// entry its body uses there.
struct FilterCase {
    const char* name;
    std::int32_t level;
    std::int32_t state;
    int filterEntry;
};

inline void PrintTo(const FilterCase& filterCase, std::ostream* out) {
    *out << filterCase.name;
}
