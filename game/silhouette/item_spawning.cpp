/*
 * Clones a prototype item by name, places and initialises it, then hands it to the storage's
 * pending list.
 */
#include "game/silhouette/item_spawning.hpp"

#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/silhouette/silhouette_item_factory.hpp"

CSilhouetteItemBase* SpawnItem(const std::string& name, const glm::vec3& position, std::int32_t depthLevel,
                               float size) {
    CElementStorage* storage = ProcessWide<CElementStorage>::Instance();
    if (storage == nullptr || !storage->items) {
        return nullptr;
    }
    std::unique_ptr<CSilhouetteItemBase> item = EnsureFactory<CSilhouetteItemFactory>().Create(name);
    if (!item) {
        return nullptr;
    }
    // Place comes before Init, which builds bodies and boards from the placed parameter.
    item->Place(position, depthLevel, size);
    item->Init();
    // Taken before the move below, which leaves `item` empty.
    CSilhouetteItemBase* const made = item.get();
    storage->items->pending.Append(std::move(item));
    return made;
}
