/*
 * Builds the fixed slash-separated date format and keeps one copy of it in a function-local
 * static, made on first use and returned by reference to each caller.
 */
#include "foundation/Wdef_stored_date_format.h"

namespace Wdef {

rtl::TFormatSettings& Global_StringToDateTimeFormat() {
    static rtl::TFormatSettings settings = StoredDateTimeFormat();
    return settings;
}

rtl::TFormatSettings StoredDateTimeFormat() {
    rtl::TFormatSettings f = rtl::DefaultFormatSettings();
    f.DateSeparator = u'/';
    f.ShortDateFormat = u"yyyy/mm/dd";
    f.LongTimeFormat = u"hh:nn:ss";
    f.TimeSeparator = u':';
    return f;
}

} // namespace Wdef
