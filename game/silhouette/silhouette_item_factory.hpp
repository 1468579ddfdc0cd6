#pragma once

#include "game/element/factory.hpp"
#include "game/silhouette/air_horn.hpp"
#include "game/silhouette/air_horn_bullet.hpp"
#include "game/silhouette/bike.hpp"
#include "game/silhouette/bomb.hpp"
#include "game/silhouette/flask.hpp"
#include "game/silhouette/flask_bullet.hpp"
#include "game/silhouette/jump_stool.hpp"
#include "game/silhouette/nurse_call.hpp"

#include <string>

// The items' prototypes, one per item class under its prototype name, each with its class's
// shared states. Every item in play is a clone made through SpawnItem.
class CSilhouetteItemFactory final : public Factory<CSilhouetteItemBase> {
public:
    CSilhouetteItemFactory() = default;
    /// Deletes every item class's state storage; the prototypes go with the base.
    ~CSilhouetteItemFactory() { Items::DeleteStateStorages(); }

    /// Keeps one prototype per item class, in the order the game has always made them, and makes
    /// each class's state storage right after its prototype.
    void Register() { Items::Register(*this); }

private:
    template <typename... Item>
    struct ItemClasses {
        static void Register(CSilhouetteItemFactory& factory) { (factory.AddItem<Item>(), ...); }
        static void DeleteStateStorages() { (ProcessWide<typename Item::StateStorage>::Delete(), ...); }
    };
    using Items =
        ItemClasses<CFlask, CFlaskBullet, CBike, CBomb, CAirHorn, CAirHornBullet, CJumpStool, NurseCall>;

    template <typename Item>
    void AddItem() {
        AddPrototype(std::string(ItemPrototypeName(Item::kKind)), std::make_unique<Item>());
        EnsureStateStorage<typename Item::StateStorage>();
    }
};
