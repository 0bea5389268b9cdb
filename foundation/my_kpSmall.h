// Host services: the yield hook that long loops call, a wait that yields while a flag stays
// set, the busy flag of the message dialogs, and the message for program-start error codes.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/basic_types.h"
#include "rtl/strings.h"

namespace my_kpSmall {

// The host's yield routine; empty until the host sets it, emptied at unload.
extern basic_types::TYieldProcessProc Global_YieldProcessProc;
// True while one of the canned message dialogs is showing. A dialog that may meet another
// waits with WaitTillUntrue(Global_ErrorMessageBusy, seconds), then sets it while it shows.
extern bool Global_ErrorMessageBusy;

// Calls the host's yield routine when one is installed. Long loops call it once per step.
void MyYieldProcess();

// Waits, yielding four times per pass, while the flag stays true, for at most about that many
// seconds. Returns true only when it gave up on the time; a flag already false returns false
// at once without yielding. There is no sleep: the flag changes only through what the yields
// run.
bool WaitTillUntrue(bool& flag, int32_t seconds);
// The same wait with the function's result in place of the flag.
bool WaitTillUntrue(const std::function<bool()>& stillTrue, int32_t seconds);

// Shows a message box (no owner window, an empty caption, an OK button; through the dialog
// presenter the host installed) for a program-start error code below 32, and returns the code
// unchanged. It never raises.
int32_t CheckExec(uint32_t code, const rtl::String& name);

// Clean-up: empties the yield routine and logs "quit myKpSmall" when logging is on.
void Initialize();
void Finalize();

} // namespace my_kpSmall
