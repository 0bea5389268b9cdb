// Timeline dates: a Double holding the Julian date of the calendar date whose year is the
// real year plus 4500, so that dates far before year 1 fit the platform's calendar (real years
// -4499 to 5499). 0.0 stands for a missing date.
#pragma once

#include <cstdint>

#include "foundation/basic_types.h"
#include "rtl/strings.h"

namespace JulianDateRoutines {

// The shift added to a year when it is stored.
constexpr int32_t year_shift = 4500;

// The unknown date: year -4001, month 1, day 1.
void ClearAYearMonthDayRec(basic_types::TYearMonthDay& ymd);
basic_types::TYearMonthDay AClearYearMonthDayRec();

// The timeline date of ymd: its year plus 4500 (taken as a 16-bit number), its month clamped to
// 1..12 and its day to 1..31; 0.0 when that is no calendar date (such as 31 April).
double YearMonthDayToJulianAddingConst(const basic_types::TYearMonthDay& ymd);

// A date as a user types it: a year alone (taken as 1 July of it) or year/month/day, each a
// whole number. A text (trimmed) of fewer than 4 characters, one holding "<" or the "no date"
// text, and a text of neither form give the timeline date of the unknown date.
double UserStrDateAndTimeParsed(const rtl::String& s);

} // namespace JulianDateRoutines
