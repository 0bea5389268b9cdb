// Starting a program with a parameter text. The parameters are split by the platform's
// command-line rules and handed to the program as its argument vector, never through a shell.
// There is no elevation here: RunAsAdmin (and so TryToStartAProgram with AsAdmin) starts
// nothing and answers False.
#pragma once

#include "rtl/strings.h"
#include "ui/application.h"

namespace StartAnAppU {

// Folder := the folder part of Prog.
bool TryToStartAProgram(const rtl::String& Prog, const rtl::String& Params, bool AsAdmin);
// Hidden := False.
bool TryToStartAProgram(const rtl::String& Prog, const rtl::String& Folder,
                        const rtl::String& Params, bool AsAdmin);
// True when the program started (in Folder; Hidden asks for no window, which no program here
// gets anyway).
bool TryToStartAProgram(const rtl::String& Prog, const rtl::String& Folder,
                        const rtl::String& Params, bool AsAdmin, bool Hidden);

// No elevation on this platform: nothing is started; False.
bool RunAsAdmin(ui::HWND Handle, const rtl::String& Prog, const rtl::String& Params);
bool RunAsAdmin(ui::HWND Handle, const rtl::String& Prog, const rtl::String& Folder,
                const rtl::String& Params);

} // namespace StartAnAppU
