// Path names typed by the user, quoted texts, and stored file dates.
#pragma once

#include <cstdint>

#include "rtl/dates.h"
#include "rtl/strings.h"

namespace Wdef {

// s trimmed; a drive letter and colon gets a path delimiter after the colon when none
// follows it ("C:" gives "C:/", "C:x" gives "C:/x"; "C:\x" and "C:/x" stay).
rtl::String CorrectedPathname(const rtl::String& s);
// The text between the double quotes when s begins and ends with one; else s.
rtl::String CutOutsideQuotes(const rtl::String& s);
// True in a remote session (os::IsRemoteSession) or when the running program's expanded file
// name is a network (UNC) name.
bool Network_Copy();
// The DOS date and time ((date shl 16) + time) as a date-time. Raises rtl::EConvertError for a
// date or time that does not exist.
rtl::TDateTime LastModTimeAndDateToDateTime(uint16_t time, uint16_t date);

} // namespace Wdef
