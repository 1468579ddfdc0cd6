#pragma once

#include <string>

// The game's modal notices (device failures and the like). Every text also goes to
// stderr, so a run without a display, or an automated run, still says what went wrong.
namespace Karst::Platform {

/// Shows text in a modal box with an OK button (caption may be empty) and writes it to stderr.
/// The box is skipped while modal boxes are disabled; the stderr line never is.
void ShowMessageBox(const std::string& text, const std::string& caption = "");

/// Automated and headless runs must never block on a box nobody will click.
void SetMessageBoxesEnabled(bool enabled);

/// Whether ShowMessageBox opens a box at all.
bool MessageBoxesEnabled();

} // namespace Karst::Platform
