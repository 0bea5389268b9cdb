/*
 * Helpers for tool forms that keep no state of their own: a time-remaining note that appears only
 * once timing has run past 45 seconds, fixed limits for an up-down control, and placement of a
 * form next to the main form inside the desktop work area.
 */
#include "toolservices/minimal_form_stuff.h"

#include <algorithm>

#include "foundation/Wdef.h"
#include "foundation/WinGenOk.h"

namespace minimal_form_stuff {

void TryToDoElapsedTime(ui::TCustomEdit* Edit, int32_t done, int32_t total, int32_t offset) {
    // ElapsedTime is measured in days, so 45 / 86400 is 45 seconds; until then the edit is left as
    // it is, hidden or not.
    if (Edit == nullptr || Wdef::ElapsedTime(false) <= 45.0 / 86400.0) {
        return;
    }
    Edit->SetVisible(true);
    Edit->SetText(Wdef::MessageOfEstimatedTimeRemaining(done, total - offset));
}

void EnsureUPDownOK(ui::TUpDown& UpDown) {
    UpDown.Max = 10000;
    UpDown.Min = -10000;
    UpDown.Position = 0;
}

void PositionNearMainForm(ui::TForm& Form, const ui::TForm& MainForm) {
    if (!MainForm.Visible()) {
        return;
    }
    const gfx::TRect& area = WinGenOk::Work_Area;
    const int32_t T = MainForm.Top();
    const int32_t L = MainForm.Left();
    const int32_t B = T + MainForm.Height();
    const int32_t R = L + MainForm.Width();
    bool fitsBeside = false;
    // The right side is chosen when it has at least as much room as the left (area.Right - R
    // against L), even if the form still does not fit there.
    if (area.Right - R >= L) {
        Form.SetLeft(std::min(area.Right - Form.Width(), R));
        // fitsBeside is false when the form had to be clamped over the main form; only then is it
        // moved below or above instead of level with the top.
        fitsBeside = area.Right - Form.Width() >= R;
    } else {
        Form.SetLeft(std::max(0, L - Form.Width()));
        fitsBeside = L - Form.Width() >= 0;
    }
    if (fitsBeside) {
        Form.SetTop(T);
    } else if (area.Bottom - B >= T) {
        Form.SetTop(std::min(area.Bottom - Form.Height(), B));
    } else {
        Form.SetTop(std::max(0, T - Form.Height()));
    }
}

} // namespace minimal_form_stuff
