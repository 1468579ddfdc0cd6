#pragma once

// The pictures and meshes play needs, loaded while the loading picture shows so the first
// frames of a stage do not stall on the disk.

/// Loads the terrain pictures, the meshes and the three effect-animation lists into their caches.
void LoadPlayResourceLists();
