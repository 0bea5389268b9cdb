// The fixed date and time format of dates stored as text.
#pragma once

#include "rtl/format_settings.h"

namespace Wdef {

// The fixed format by which dates stored as text in tab-separated fields are read back,
// whatever the user's locale: the default settings with date separator "/", short date format
// "yyyy/mm/dd", time separator ":" and long time format "hh:nn:ss".
rtl::TFormatSettings& Global_StringToDateTimeFormat();
// The format that Global_StringToDateTimeFormat holds.
rtl::TFormatSettings StoredDateTimeFormat();

} // namespace Wdef
