// The names and program file names of the suite's tools, setting the current tool, and the
// maker's addresses.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/my_types_mini.h"
#include "rtl/strings.h"

namespace my_types {

// The suite's version: part of every program file name.
constexpr int32_t kSuiteVersion = 8;

// The maker's web site (scheme and host, with a trailing "/"), before the download path.
inline constexpr const char16_t* kMakerSite = u"https://www.quorvex.example/";

// The tool's name ("WordList", "Concord", ...); empty for value 6 and tt_no_tool_at_all.
rtl::String Tool_Name(my_types_mini::tool_type t);
// The tool's program file name: its name with blanks as "_", then "8", then ".dll" for
// tt_API_tool and ".exe" for the others; empty when the name is empty.
rtl::String GetShortToolFilename(my_types_mini::tool_type t);
// The folder of the running program (with a trailing path delimiter) and the tool's program
// file name.
rtl::String GetFullToolFilename(my_types_mini::tool_type t);
// Sets my_types_mini::current_tool_var to the first tool whose program file name equals
// fileName (without folder) ignoring case; tt_no_tool_at_all when none does.
void SetCurrentTool(const rtl::String& fileName);

// "Quorvex Tools 8.0".
rtl::String QuorvexControllerCaption();
// The maker's download folder for this version: kMakerSite + "downloads/version8/".
rtl::String QXCurrentDownloadFolder();
// The download folder + "HTML/".
rtl::String QuorvexHelpURL();
// The download folder + "QXUpdate8.inf", the file that the version checker reads.
rtl::String QXVerifiqueINF();

// x as an unsigned value (no sign extension).
double CardinalToDouble(uint32_t x);
float IntToSingle(int32_t x);

// A version text and a date text, 51 UTF-16 units each (up to 50 characters and a NUL).
struct TVersionAndDateRec {
    std::array<char16_t, 51> version{};
    std::array<char16_t, 51> date{};
};

} // namespace my_types
