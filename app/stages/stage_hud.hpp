#pragma once

class AssistantWords;
class LifeBar;
class PatientFace;

// What the stages draw of their HUD themselves (the sprites are drawn by the 2-D pass): the
// assistant's words, and from the final layer move on nothing of the HUD at all.

/// Draws the words, then hides the words, the life bar and the face once the final layer move
/// is done.
void DrawStageHud(AssistantWords& words, LifeBar& lifeBar, PatientFace& patientFace);
