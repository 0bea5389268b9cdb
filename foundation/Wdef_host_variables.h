// Shared variables and switches that the hosts set for the libraries, and the fixed format of
// dates stored as text.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "rtl/dates.h"
#include "rtl/format_settings.h"
#include "rtl/object.h"
#include "rtl/strings.h"

namespace Wdef {

// The user's read-write folder, where the never-show-again markers and the customised heading
// sets are kept; empty at load.
extern rtl::String Global_user_ReadWrite_folder;

// The number of files of the current detailed-consistency list; 0 at load.
extern int32_t global_DetailedConsistency_files;

// A byte offset into a text buffer from which the search engines begin; 0 at load.
extern int32_t Global_LowestJumpTo;

// While True the message dialogs show nothing and answer 0.
extern bool Global_run_without_error_messages;
// The time-out flag that the canned messages pass to their dialog.
extern bool Global_TimedOut;
// What every dialog's Help button calls, with the button as the sender; empty at load.
extern std::function<void(rtl::TObject* Sender)> Global_HelpProc;
// The help context of the dialog last shown.
extern int32_t Global_MessageHelpCtx;
// While True the grids paint no data.
extern bool Global_Busy_Dont_Show_Data;
// Set after the first key typed into a grid.
extern bool Global_FirstKeypress;
// The formula columns are to be read again.
extern bool Global_Update_Parser;
// The text of the last failure; cleared at unload.
extern rtl::String Global_FailureMessage;

// For the hosts only; nothing in the libraries reads them.
extern bool Global_ExcelOverloadNotified;
extern bool Global_BusySetting_Components;
extern bool Global_ShellCloseDown;
extern bool Global_batch_mode;
extern bool Global_tempFalse;
extern int32_t Global_temp_int;
extern std::vector<rtl::TDateTime> Global_process_times;

// The developer mode, set at load (see DeveloperModeFor); both hold the same value.
extern bool Global_Tunnick_version;
extern bool Global_Reserved_For_Next_version;

// The fixed format by which dates stored as text in tab-separated fields are read back,
// whatever the user's locale: the default settings with date separator "/", short date format
// "yyyy/mm/dd", time separator ":" and long time format "hh:nn:ss". Built at load; the fixed
// defaults before load and after unload.
rtl::TFormatSettings& Global_StringToDateTimeFormat();
// The format that Global_StringToDateTimeFormat holds after load.
rtl::TFormatSettings StoredDateTimeFormat();

// The developer mode of a user and a program path: the user name, upper-cased, has at least
// two characters and its first three characters reversed equal the build's developer mark,
// and the program path, lower-cased, holds the build's development folder enclosed in "/".
bool DeveloperModeFor(const rtl::String& userName, const rtl::String& programPath);

} // namespace Wdef
