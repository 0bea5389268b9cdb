// The names and program file names of the suite's tools, and setting the current tool.
#pragma once

#include <cstdint>

#include "foundation/my_types_mini.h"
#include "rtl/strings.h"

namespace my_types {

// The suite's version: part of every program file name.
constexpr int32_t kSuiteVersion = 8;

// The tool's name ("WordList", "Concord", ...); empty for value 6 and tt_no_tool_at_all.
rtl::String Tool_Name(my_types_mini::tool_type t);
// The tool's program file name: its name with blanks as "_", then "8", then ".dll" for
// tt_API_tool and ".exe" for the others; empty when the name is empty.
rtl::String GetShortToolFilename(my_types_mini::tool_type t);
// Sets my_types_mini::current_tool_var to the first tool whose program file name equals
// fileName (without folder) ignoring case; tt_no_tool_at_all when none does.
void SetCurrentTool(const rtl::String& fileName);

} // namespace my_types
