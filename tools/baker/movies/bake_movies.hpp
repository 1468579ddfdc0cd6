#pragma once

#include <filesystem>

// The baker's movie step: the prologue before the title, the clear movie after the boss and the
// ending's credits, painted as a paper theatre and written as the AVI files the movie scenes play.
namespace Baker::Movies {

/// Writes the three movies under dataRoot; false on an I/O or encoder error (message on stderr).
bool BakeMovies(const std::filesystem::path& dataRoot);

} // namespace Baker::Movies
