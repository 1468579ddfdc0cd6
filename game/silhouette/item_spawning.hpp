#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

class CSilhouetteItemBase;

// How every maker of an item brings it into play: a joined pair stepped behind, a pendulum
// pair, a static flask, the air horn and the flask firing their bullets, and the stage's
// developer key. The item joins the live items at the end of the running item pass.

/// A clone of the item factory's prototype `name`, placed at `position` on `depthLevel` with
/// `size`, Init-ed and appended to the items' pending list; the storage owns it. Null, and
/// nothing made, while the running stage has no item list or for a name with no prototype.
CSilhouetteItemBase* SpawnItem(const std::string& name, const glm::vec3& position, std::int32_t depthLevel,
                               float size);
