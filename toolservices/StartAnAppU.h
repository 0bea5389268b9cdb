// Starting a program with a parameter text. The parameters are split by the platform's
// command-line rules and handed to the program as its argument vector, never through a shell.
//
// Elevation asks polkit: RunAsAdmin starts "pkexec" (looked up on PATH) with the arguments
// ["--keep-cwd", Prog, the split parameters...] in Folder. Its answer says only whether pkexec
// started: a refused or cancelled authorisation shows in pkexec's exit status alone, and the
// program runs with the cleared environment pkexec gives it (a fixed PATH, none of the
// caller's variables), not with the caller's. --keep-cwd needs polkit 121 or later: an older
// pkexec takes the option for the program to run, so nothing runs while the answer is True.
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
// gets anyway). With AsAdmin: RunAsAdmin(0, Prog, Params), so in Prog's own folder.
bool TryToStartAProgram(const rtl::String& Prog, const rtl::String& Folder,
                        const rtl::String& Params, bool AsAdmin, bool Hidden);

// Folder := the folder part of Prog.
bool RunAsAdmin(ui::HWND Handle, const rtl::String& Prog, const rtl::String& Params);
// Starts Prog elevated through pkexec (see above), in Folder. A Prog naming a path is made
// absolute first, since pkexec resolves it in Folder; a Prog beginning with "-" is refused, as
// pkexec would take it for one of its options. True when pkexec started; False when it could
// not be started (pkexec missing) or Prog was refused. Handle is not used.
bool RunAsAdmin(ui::HWND Handle, const rtl::String& Prog, const rtl::String& Folder,
                const rtl::String& Params);

} // namespace StartAnAppU
