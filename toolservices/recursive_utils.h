// One change handler for all the controls of a form: every suitable control inside a
// container gets the handler as its OnChange event, or its OnClick when it publishes no
// OnChange. A control that already has a handler keeps it. The handler is installed as given;
// the installed event carries the identity of the caller's handler object, so a later call
// with the same handler recognises the controls it set (IsInstalledHandler).
#pragma once

#include "rtl/stringlist.h"
#include "ui/controls.h"
#include "ui/forms.h"

namespace recursive_utils {

// The same as the next with no list.
void TryToSetOnClickOrChange(ui::TForm* Form, ui::TWinControl* Control,
                             const ui::TNotifyEvent& Handler);
// Walks Control's children: labels, unnamed controls and glow buttons are skipped with all
// inside them; group boxes (not radio groups), pagers, pages and panels get no handler, but
// their children are visited; every other control gets ShowHint := ShowHint or a hint text,
// then the handler in an empty OnChange (else OnClick). List (when given) is emptied first and
// receives, once each, the names of the controls that already had another handler. Form is
// the form the controls belong to; the handler is not bound to it.
void TryToSetOnClickOrChange(ui::TForm* Form, ui::TWinControl* Control, rtl::TStringList* List,
                             const ui::TNotifyEvent& Handler);

// Whether event is the one installed from Handler (the same handler object).
bool IsInstalledHandler(const ui::TNotifyEvent& event, const ui::TNotifyEvent& Handler);

} // namespace recursive_utils
