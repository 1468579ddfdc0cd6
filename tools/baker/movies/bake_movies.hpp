#pragma once

#include "tools/baker/core/category.hpp"

// The baker's movie step: the prologue before the title, the clear movie after the boss and the
// ending's credits, painted as a paper theatre and written as the AVI files the movie scenes play.
namespace Baker {

/// The category that writes the three movies under the data root ("movies"); its bake is false on
/// an I/O or encoder error (message on stderr).
Category MovieCategory();

} // namespace Baker
