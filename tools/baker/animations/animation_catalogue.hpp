#pragma once

#include "tools/baker/core/category.hpp"
#include "tools/baker/core/flip_book.hpp"

#include <map>
#include <string>
#include <vector>

// Every texture-animation folder the baker can paint: the effects, looked up by the folder the
// effect list names them by, and the folders the game loads by name (the layer-switch and
// nurse-call screen animations, the bike and the assistant).
namespace Baker {

/// How one effect's cels are painted: one square sequence of cels pictures, size pixels a side.
struct EffectCels {
    int cels = 1;
    int size = 0;
    CelPainter paint;
};

/// Every effect the baker paints, by its folder under the data root.
const std::map<std::string, EffectCels>& EffectCatalogue();
/// The one-sequence folder an effect is baked as.
FlipBook EffectFlipBook(const std::string& folder, const EffectCels& effect);
/// The other folders the game loads by name.
const std::vector<FlipBook>& NamedFlipBooks();
/// The category that bakes the effect list's folders and the named ones ("animations").
Category AnimationCategory();

} // namespace Baker
