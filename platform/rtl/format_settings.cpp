/*
 * Returns the fixed default settings and the changeable process-wide settings, each a
 * function-local static.
 */
#include "rtl/format_settings.h"

namespace rtl {

const TFormatSettings& DefaultFormatSettings() {
    static const TFormatSettings defaults;
    return defaults;
}

TFormatSettings& FormatSettings() {
    static TFormatSettings current;
    return current;
}

} // namespace rtl
