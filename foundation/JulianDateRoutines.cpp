#include "foundation/JulianDateRoutines.h"

#include <vector>

#include "foundation/GeneralRuntime1Const.h"
#include "rtl/dates.h"
#include "rtl/numbers.h"

namespace JulianDateRoutines {

namespace {

// The Julian date of a date-time: day 0 (1899-12-30 00:00) is Julian date 2415018.5.
constexpr double julian_of_day_zero = 2415018.5;

int32_t Clamped(int32_t v, int32_t low, int32_t high) {
    return v < low ? low : (v > high ? high : v);
}

} // namespace

void ClearAYearMonthDayRec(basic_types::TYearMonthDay& ymd) {
    ymd.year = -4001;
    ymd.month = 1;
    ymd.day = 1;
}

basic_types::TYearMonthDay AClearYearMonthDayRec() {
    basic_types::TYearMonthDay ymd;
    ClearAYearMonthDayRec(ymd);
    return ymd;
}

double YearMonthDayToJulianAddingConst(const basic_types::TYearMonthDay& ymd) {
    const auto year = static_cast<uint16_t>(static_cast<uint32_t>(ymd.year + year_shift));
    const auto month = static_cast<uint16_t>(Clamped(ymd.month, 1, 12));
    const auto day = static_cast<uint16_t>(Clamped(ymd.day, 1, 31));
    rtl::TDateTime dt = 0;
    if (!rtl::TryEncodeDate(year, month, day, dt))
        return 0.0;
    return dt + julian_of_day_zero;
}

double UserStrDateAndTimeParsed(const rtl::String& s) {
    basic_types::TYearMonthDay ymd = AClearYearMonthDayRec();
    const rtl::String t = rtl::Trim(s);
    if (t.size() < 4 || t.find(u'<') != rtl::String::npos ||
        rtl::Pos(GeneralRuntime1Const::_QXUnknown_date_str(), t) > 0)
        return YearMonthDayToJulianAddingConst(ymd);
    int32_t year = 0;
    if (rtl::TryStrToInt(t, year)) {
        ymd = {year, 7, 1};
    } else {
        std::vector<rtl::String> parts;
        size_t start = 0;
        for (size_t slash = t.find(u'/'); slash != rtl::String::npos; slash = t.find(u'/', start)) {
            parts.push_back(t.substr(start, slash - start));
            start = slash + 1;
        }
        parts.push_back(t.substr(start));
        int32_t month = 0, day = 0;
        if (parts.size() == 3 && rtl::TryStrToInt(parts[0], year) &&
            rtl::TryStrToInt(parts[1], month) && rtl::TryStrToInt(parts[2], day))
            ymd = {year, month, day};
    }
    return YearMonthDayToJulianAddingConst(ymd);
}

} // namespace JulianDateRoutines
