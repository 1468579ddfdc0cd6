#pragma once

// The characters of the stage are drawn through the one depth-of-field shader, focused at the
// depth the player stands in. Every drawn element shares that shader, so each character sets the
// focus just before it draws rather than when it updates.

/// Focuses the shared depth-of-field shader at `focusDepth` for the next draw; nothing when the
/// shader is not loaded.
void SetDepthOfFieldFocus(float focusDepth);
