/*
 * Holds the variables that the hosts set for the libraries, the fixed format for dates stored as
 * text, and the developer-mode test. The globals start at their load values here and nothing in
 * this file changes them. The two constants are filled from build settings and are read only by
 * DeveloperModeFor.
 */
#include "foundation/Wdef_host_variables.h"

#include <algorithm>

namespace Wdef {

namespace {

// Settings of the build (QX_DEVELOPER_MARK, QX_DEVELOPMENT_FOLDER): the developer's mark
// (three upper-case letters, compared with the user name's first three letters reversed) and
// the name of the development folder.
constexpr char16_t kDeveloperMark[] = u"" QX_DEVELOPER_MARK;
constexpr char16_t kDevelopmentFolder[] = u"" QX_DEVELOPMENT_FOLDER;

} // namespace

rtl::String Global_user_ReadWrite_folder;
int32_t global_DetailedConsistency_files = 0;
int32_t Global_LowestJumpTo = 0;

bool Global_run_without_error_messages = false;
bool Global_TimedOut = false;
std::function<void(rtl::TObject* Sender)> Global_HelpProc;
int32_t Global_MessageHelpCtx = 0;
bool Global_Busy_Dont_Show_Data = false;
bool Global_FirstKeypress = false;
bool Global_Update_Parser = false;
rtl::String Global_FailureMessage;

bool Global_ExcelOverloadNotified = false;
bool Global_BusySetting_Components = false;
bool Global_ShellCloseDown = false;
bool Global_batch_mode = false;
bool Global_tempFalse = false;
int32_t Global_temp_int = 0;
std::vector<rtl::TDateTime> Global_process_times;

bool Global_Tunnick_version = false;
bool Global_Reserved_For_Next_version = false;

// A function-local static, so it is default-constructed on first call and holds those defaults
// until load copies StoredDateTimeFormat into it.
rtl::TFormatSettings& Global_StringToDateTimeFormat() {
    static rtl::TFormatSettings settings;
    return settings;
}

// Only four fields override the defaults; every other setting follows DefaultFormatSettings.
rtl::TFormatSettings StoredDateTimeFormat() {
    rtl::TFormatSettings f = rtl::DefaultFormatSettings();
    f.DateSeparator = u'/';
    f.ShortDateFormat = u"yyyy/mm/dd";
    f.LongTimeFormat = u"hh:nn:ss";
    f.TimeSeparator = u':';
    return f;
}

bool DeveloperModeFor(const rtl::String& userName, const rtl::String& programPath) {
    const rtl::String user = rtl::UpperCase(userName);
    if (user.size() < 2) {
        return false;
    }
    // substr takes at most three characters, so "ABCSMITH" gives "ABC", reversed to "CBA", which
    // must equal the mark exactly.
    rtl::String firstThree = user.substr(0, 3);
    std::reverse(firstThree.begin(), firstThree.end());
    if (firstThree != kDeveloperMark) {
        return false;
    }
    // The slashes stop a folder that merely ends with the name, such as "my_" plus the name, from
    // matching. Only the path is lower-cased, so the match ignores case only when the folder
    // setting is itself lower case.
    const rtl::String folder = u"/" + rtl::String(kDevelopmentFolder) + u"/";
    return rtl::LowerCase(programPath).find(folder) != rtl::String::npos;
}

} // namespace Wdef
