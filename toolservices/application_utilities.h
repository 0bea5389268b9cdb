// The application's font and title, the single-instance mutex, and bringing the application's
// window to the front. The mutex is the platform's named mutex (os/mutexes.h): it works across
// processes. AppToFront only searches this process's window table, so it never finds a copy
// of the tool running in another process.
#pragma once

#include "os/mutexes.h"
#include "rtl/strings.h"

namespace application_utilities {

// The application's default font := "Segoe UI", 9 points.
void SetAppFontNameAndSize();
// The main form is shown on the task bar; the application's title := Title.
void LoadAppTitle(const rtl::String& Title);
// Creates (or joins) the mutex "Global\" + Name; 0 on failure.
os::THandle DoMutex(const rtl::String& Name);
// The mutex of exactly this name (one made by DoMutex is "Global\" + its name); 0 when none.
os::THandle TryOpenMutex(const rtl::String& Name);
// Restores the window of class "TApplication" with that title when it is minimised, else
// brings it to the foreground; nothing when there is none.
void AppToFront(const rtl::String& Title);

} // namespace application_utilities
