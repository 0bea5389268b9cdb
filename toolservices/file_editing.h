// Opening a web page, a picture, a help page or a text file for the user. Targets go to the
// platform's opener (os::OpenDocument): only http, https and mailto addresses and documents
// (os::IsOpenableDocument: no programs, scripts or launchers) are opened; anything else is
// refused. A failure or refusal is shown by CheckExec's box.
#pragma once

#include "rtl/strings.h"
#include "ui/application.h"

namespace file_editing {

// Opens URL; the result goes to CheckExec under the name "browser".
void TryToVisit(ui::HWND Handle, const rtl::String& URL);
// When both Viewer and Picture exist, starts Viewer with the absolute name of Picture as its
// one argument; nothing is reported. Extra is not used.
void TryToShowPictureDOPUS(ui::HWND Handle, const rtl::String& Viewer, const rtl::String& Picture,
                           const rtl::String& Extra);
// When FileName exists, opens it as TryToVisit does. A missing name ending ".htm" (any case)
// tries the name with "L", then with "l" appended (names are case-sensitive here). Otherwise
// nothing happens. Extra is not used.
void TryToShow(ui::HWND Handle, const rtl::String& FileName, const rtl::String& Extra);
// Starts the editor (the platform's editor setting) on FileName when it exists; otherwise on no
// file in Folder. The default editor, xdg-open (by name or by a path ending in it), needs a
// file, and gets only a document, by the canonical name that was checked
// (os::OpenableDocumentPath): for no file nothing starts and the missing program is reported,
// for a program or script nothing starts and the refusal is reported. Another editor gets
// os::ExpandFileName(FileName). Reported under the name "notepad".
void TryToEdit(ui::HWND Handle, const rtl::String& FileName, const rtl::String& Folder);

} // namespace file_editing
