// Small helpers for the tools' forms: a time-remaining note, up-down limits, and placing a form
// beside the main form.
#pragma once

#include <cstdint>

#include "ui/edits.h"
#include "ui/forms.h"

namespace minimal_form_stuff {

// After more than 45 seconds of timing (Wdef's ElapsedTime), shows Edit with the estimated
// time remaining for done of total - offset; before that, or without Edit, nothing.
void TryToDoElapsedTime(ui::TCustomEdit* Edit, int32_t done, int32_t total, int32_t offset);
// Maximum 10000, minimum -10000, position 0.
void EnsureUPDownOK(ui::TUpDown& UpDown);
// Places Form beside MainForm within the desktop work area (WinGenOk's Work_Area): on the side
// with more room, else below or above it. Nothing when MainForm is not visible.
void PositionNearMainForm(ui::TForm& Form, const ui::TForm& MainForm);

} // namespace minimal_form_stuff
