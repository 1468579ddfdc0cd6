#pragma once

#include "tools/baker/core/category.hpp"
#include "tools/baker/core/flip_book.hpp"

#include <string>
#include <vector>

// Every texture-animation folder the game loads: the effect list's folders (one per row, in row
// order), the layer-switch and nurse-call screen animations, the bike and the assistant.
namespace Baker {

/// The folders of the effect list, row 0 first: "Resource/CSV/ResourceData/EffectList.csv" names
/// them in this order.
const std::vector<FlipBook>& EffectListFlipBooks();
/// The other folders the game loads by name.
const std::vector<FlipBook>& NamedFlipBooks();
/// The category that bakes both ("animations").
Category AnimationCategory();

} // namespace Baker
