/*
 * Tidies path names typed by the user, strips enclosing double quotes, tells whether the program
 * runs from a network location, and turns packed DOS date and time words into a date-time.
 */
#include "foundation/Wdef_paths.h"

#include "os/files.h"
#include "os/user_session.h"
#include "rtl/exceptions.h"

namespace Wdef {

namespace {

bool IsDriveLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

rtl::String CorrectedPathname(const rtl::String& s) {
    rtl::String r = rtl::Trim(s);
    // For example, " c:x " is trimmed to "c:x" and becomes "c:/x", and "c:" becomes "c:/".
    if (r.size() >= 2 && IsDriveLetter(r[0]) && r[1] == u':') {
        if (r.size() == 2) {
            r += u'/';
        } else if (r[2] != u'\\' && r[2] != u'/') {
            r.insert(2, 1, u'/');
        }
    }
    return r;
}

rtl::String CutOutsideQuotes(const rtl::String& s) {
    if (!s.empty() && s.front() == u'"' && s.back() == u'"') {
        // A lone quote both begins and ends the text, so it yields an empty string.
        return s.size() >= 2 ? s.substr(1, s.size() - 2) : rtl::String();
    }
    return s;
}

bool Network_Copy() {
    return os::IsRemoteSession() || os::IsUNCName(os::ExpandFileName(os::ProgramFileName()));
}

// The date word holds the years after 1980 in bits 9 to 15, the month in bits 5 to 8 and the day
// in bits 0 to 4. The time word holds the hour in bits 11 to 15, the minute in bits 5 to 10 and
// the seconds halved in bits 0 to 4. A zero date gives month 0 and raises EConvertError.
rtl::TDateTime LastModTimeAndDateToDateTime(uint16_t time, uint16_t date) {
    const uint16_t year = static_cast<uint16_t>((date >> 9) + 1980);
    const uint16_t month = (date >> 5) & 15;
    const uint16_t day = date & 31;
    const uint16_t hour = time >> 11;
    const uint16_t minute = (time >> 5) & 63;
    const uint16_t second = static_cast<uint16_t>((time & 31) * 2);
    rtl::TDateTime d = 0, t = 0;
    if (!rtl::TryEncodeDate(year, month, day, d) ||
        !rtl::TryEncodeTime(hour, minute, second, 0, t)) {
        throw rtl::EConvertError(u"Invalid argument to date encode");
    }
    return d + t;
}

} // namespace Wdef
