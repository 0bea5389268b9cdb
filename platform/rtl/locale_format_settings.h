// The format settings of a locale, as the platform builds them from the locale's own data:
// separators, currency symbol, date and time formats (in FormatDateTime's letters), AM/PM
// texts and month and day names, read from ICU's data for the locale.
#pragma once

#include <cstdint>

#include "rtl/format_settings.h"

namespace rtl {

// The settings of the locale (intl's LCIDs; the defaults resolve to the user default locale).
// An unknown LCID gives DefaultFormatSettings().
TFormatSettings LocaleFormatSettings(uint32_t lcid);

} // namespace rtl
