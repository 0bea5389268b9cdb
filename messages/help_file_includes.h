// Help-topic names from a help include file: lines such as "Topic_name = 42" map a help
// context number to its topic.
#pragma once

#include <cstdint>

#include "rtl/strings.h"

namespace help_file_includes {

// The topic of the first line (trimmed) whose first "=" is followed, after blanks, by a run of
// digits equal to Number: the line up to its first character at or below a blank, the whole
// line when it has none. Empty when no line matches; a digit run beyond the integer range
// matches nothing. A missing file raises rtl::EFOpenError.
rtl::String NameFromNumber(int32_t Number, const rtl::String& IncludeFile);

} // namespace help_file_includes
