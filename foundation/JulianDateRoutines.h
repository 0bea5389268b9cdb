// Timeline dates: a Double holding the Julian date of the calendar date whose year is the
// real year plus 4500, so that dates far before year 1 fit the platform's calendar (real years
// -4499 to 5499). 0.0 stands for a missing date.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/basic_types.h"
#include "rtl/dates.h"
#include "rtl/strings.h"

namespace JulianDateRoutines {

// The shift added to a year when it is stored.
constexpr int32_t year_shift = 4500;

enum TStartingOrFinishing : uint8_t { t_starting, t_finishing };

// The start dates of the periods of a timeline.
using TYearMonthDayArray = std::vector<basic_types::TYearMonthDay>;

struct TDatePeriodDetailsRec {
    basic_types::TYearMonthDay period_start;
    basic_types::TYearMonthDay period_mid;
    basic_types::TYearMonthDay period_end;
};

// Set when a date-time beyond the platform's largest is converted to a calendar date; only the
// hosts reset it.
extern bool global_dates_Untrustworthy;

// The unknown date: year -4001, month 1, day 1.
void ClearAYearMonthDayRec(basic_types::TYearMonthDay& ymd);
basic_types::TYearMonthDay AClearYearMonthDayRec();

// ---- Conversions ("remove" says whether the 4500-year shift is taken off) ----

// The timeline date of dt's calendar date (its year plus 4500) at dt's time of day; 0.0 when
// that date cannot be encoded.
double DateTimeToJulianAddingConst(rtl::TDateTime dt);
// The timeline date of ymd: its year plus 4500 (taken as a 16-bit number), its month clamped to
// 1..12 and its day to 1..31; 0.0 when that is no calendar date (such as 31 April).
double YearMonthDayToJulianAddingConst(const basic_types::TYearMonthDay& ymd);
// The Julian date of ymd without the shift, clamped likewise; today's when it is no date.
double YearMonthDayToJulianDateSemConvertir(const basic_types::TYearMonthDay& ymd);
// 0.0 gives today (unshifted, whatever remove says); otherwise the calendar date of jd.
basic_types::TYearMonthDay JulianDateToYearMonthDay(double jd, bool remove);
// The calendar date of jd with the shift kept; today's for 0.0 or when it cannot be decoded.
basic_types::TYearMonthDay JulianDateToYearMonthDaySemConvertir(double jd);
// 0.0 gives 0.0; otherwise the date-time of jd, moved back 4500 years when remove is set.
// Raises rtl::EConvertError when moving back leaves the platform's years 1..9999.
rtl::TDateTime MyJulianDateToDateTime(double jd, bool remove);
// The calendar date of dt; a dt beyond rtl::MaxDateTime sets global_dates_Untrustworthy;
// today's date (unshifted) when dt cannot be decoded.
basic_types::TYearMonthDay DateToYearMonthDay(rtl::TDateTime dt, bool remove);
basic_types::TYearMonthDay DateToYearMonthDayRemovingConst(rtl::TDateTime dt);
// The date-time of ymd as it stands; today when it is not a calendar date.
rtl::TDateTime YearMonthDayToDate(const basic_types::TYearMonthDay& ymd);
// dt := MyJulianDateToDateTime(jd, True); ymd := DateToYearMonthDay(dt, False).
basic_types::TDateTimeYMDrec TrueDateOfDate(double jd);

// ---- Periods ----

int32_t PlotMultiplicand(basic_types::TTimeLineDisplayBasis basis);
// The first or last moment of the period of the basis that holds dt (weeks are ISO-8601
// weeks, Monday first); dt itself for a basis without periods or an edge the calendar cannot
// hold.
rtl::TDateTime EdgeOfPeriod(rtl::TDateTime dt, basic_types::TTimeLineDisplayBasis basis,
                            TStartingOrFinishing edge);
// The date one period later.
basic_types::TYearMonthDay IncrementedYMD(const basic_types::TYearMonthDay& ymd,
                                          basic_types::TTimeLineDisplayBasis basis);
// The last day before the period boundary at ymd.
basic_types::TYearMonthDay RoundedDownYMD(const basic_types::TYearMonthDay& ymd,
                                          basic_types::TTimeLineDisplayBasis basis);
// Year, month and day each within the same field of low and high (not a date range).
bool YearMonthDayWithin(const basic_types::TYearMonthDay& ymd,
                        const basic_types::TYearMonthDay& low,
                        const basic_types::TYearMonthDay& high);
// The period starts from d1 up to d2 (date-times of shifted dates).
void ComputedAllPeriodsTrue(basic_types::TTimeLineDisplayBasis basis, rtl::TDateTime d1,
                            rtl::TDateTime d2, TYearMonthDayArray& dates);
// Start: the calendar date of d1 with the shift removed; end one period later; mid between.
TDatePeriodDetailsRec DatePeriodDetails(int32_t index, int32_t count, double d1, double d2,
                                        basic_types::TTimeLineDisplayBasis basis);
rtl::TDateTime MiddleOfTwoDates(rtl::TDateTime a, rtl::TDateTime b);
// The calendar date halfway between a and b (a date that is no calendar date counts as today).
// Years before 1 are reckoned on the same proleptic calendar.
basic_types::TYearMonthDay MiddleOfTwoYMDs(const basic_types::TYearMonthDay& a,
                                           const basic_types::TYearMonthDay& b);
void ExchangeTwoDateTimes(rtl::TDateTime& a, rtl::TDateTime& b);

// ---- Texts ----

rtl::String TimeLineBasisFormatString(basic_types::TTimeLineDisplayBasis basis);
// The year (at least 4 digits, right-aligned in 5 characters, then trimmed) followed by the
// month and day in the basis's format with the user's separators; "??" on any error.
rtl::String YearMonthDayAsString(const basic_types::TYearMonthDay& ymd,
                                 basic_types::TTimeLineDisplayBasis basis);
// ymd at midnight in the basis's abbreviated format; "??" on any error.
rtl::String AbbreviatedYearMonthDayAsString(const basic_types::TYearMonthDay& ymd,
                                            basic_types::TTimeLineDisplayBasis basis);
// jd as a date with the shift removed; "??" for the unknown date or any error.
rtl::String JulianToStringRemovingConst(double jd, basic_types::TTimeLineDisplayBasis basis,
                                        bool abbreviated);
// The text of the middle of period n of dates; "??" when n is not an index of dates.
rtl::String JulianDateStrFromTimelineData(int32_t n, const TYearMonthDayArray& dates,
                                          basic_types::TTimeLineDisplayBasis basis,
                                          bool abbreviated);
// Runs of "y", "m", "d", "h" and "n" in format replaced by year, month, day, hour and minute.
rtl::String StringFromTYrMmDyHrMn(const basic_types::TYrMmDyHrMn& rec, const rtl::String& format);
// The fields of s at the positions of their letters in format, clamped; all zeros when s and
// format differ in length.
basic_types::TYrMmDyHrMn DatefromUsersString(const rtl::String& s, const rtl::String& format);

// A date as a user types it: a year alone (taken as 1 July of it) or year/month/day, each a
// whole number. A text (trimmed) of fewer than 4 characters, one holding "<" or the "no date"
// text, and a text of neither form give the timeline date of the unknown date.
double UserStrDateAndTimeParsed(const rtl::String& s);

} // namespace JulianDateRoutines
