/*
 * Converts among three forms of a date: the platform's date-times (days from 1899-12-30, with the
 * time as the fraction), Julian dates (a date-time plus 2415018.5) and year/month/day records. It
 * also builds and labels the periods of a timeline plot. The "AddingConst" encoders add year_shift
 * to the year before encoding and the "remove" decoders subtract it again, so a record can carry
 * years the platform cannot hold. A private proleptic calendar decodes day numbers past the
 * platform's last date and reckons week steps and middles. Failed encodes return 0.0, which
 * JulianDateToYearMonthDay reads back as today, and decoding past the platform's range sets
 * global_dates_Untrustworthy.
 */
#include "foundation/JulianDateRoutines.h"

#include <cmath>
#include <vector>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/WinGenOk_state.h"
#include "rtl/exceptions.h"
#include "rtl/numbers.h"

namespace JulianDateRoutines {

// DateToYearMonthDay sets this true when it meets a date-time past rtl::MaxDateTime; nothing in
// this file sets it back to false.
bool global_dates_Untrustworthy = false;

namespace {

using basic_types::TYearMonthDay;

// The Julian date of a date-time: day 0 (1899-12-30 00:00) is Julian date 2415018.5.
constexpr double julian_of_day_zero = 2415018.5;
// Day numbers beyond this (about 270,000 years) are not decoded.
constexpr double largest_decodable_day = 1.0e8;
// What the date-text routines below return when a date cannot be formed or formatting throws.
const char16_t* const unknown_text = u"??";

// Assumes low <= high: Clamped(0, 1, 12) gives 1 and Clamped(40, 1, 31) gives 31.
int32_t Clamped(int32_t v, int32_t low, int32_t high) {
    return v < low ? low : (v > high ? high : v);
}

// The proleptic Gregorian calendar for any year, as day numbers counted like a date-time's
// (day 0 is 1899-12-30); it agrees with the platform's calendar from year 1 on.
bool IsLeap(int64_t y) {
    // C++'s % keeps the sign of y but is still zero on exact multiples, so years 0, -4 and -400
    // are leap and -100 is not.
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// m must be 1 .. 12 or the table is read out of bounds; every caller checks the month first.
int32_t DaysOfMonth(int64_t y, int32_t m) {
    static constexpr int32_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// The month test comes first so that DaysOfMonth is only reached with a valid month.
bool IsCalendarDate(const TYearMonthDay& ymd) {
    return ymd.month >= 1 && ymd.month <= 12 && ymd.day >= 1 &&
           ymd.day <= DaysOfMonth(ymd.year, ymd.month);
}

// Date-time day 0 lies 25569 days before 1970-01-01, the origin of the day arithmetic below.
constexpr int64_t days_from_1970_to_day_zero = -25569;

// Counts years from 1 March in 400-year eras of 146097 days. Worked: 1899-12-30 gives era 4, year
// of era 299, day of year 304, day of era 109511; 584388 + 109511 - 719468 = -25569, and removing
// the 1970 offset gives day 0.
int64_t DayNumber(int64_t y, int32_t m, int32_t d) {
    // January and February count as the last months of the year before, so a leap day ends its
    // counted year.
    y -= m <= 2;
    // Floors instead of truncating, so year -1 falls in era -1 with year of era 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day from 1 March: March gives 0 and January (m = 1) gives (153 * 10 + 2) / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 - days_from_1970_to_day_zero;
}

// Inverse of DayNumber. Worked: day 0 gives z 693899, era 4, doe 109511, yoe 299, doy 304, mp 9,
// so day 30 of month 12 in year 1899.
TYearMonthDay CalendarDateOfDay(int64_t day) {
    const int64_t z = day + days_from_1970_to_day_zero + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections remove the era's leap days so yoe stays 0 .. 399 even on the last day of a
    // four-year cycle.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const auto d = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    const auto m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    // Months 1 and 2 belong to the following calendar year, undoing the shift in DayNumber.
    return {static_cast<int32_t>(yoe + era * 400 + (m <= 2)), m, d};
}

// The date-time of ymd when it is a calendar date of the platform's years 1 .. 9999.
bool TryDateOf(const TYearMonthDay& ymd, rtl::TDateTime& dt) {
    // The ranges are tested before the casts to uint16_t, so a negative year cannot wrap into a
    // valid one. TryEncodeDate then rejects days the month lacks, such as 31 April.
    return ymd.year >= 1 && ymd.year <= 9999 && ymd.month >= 1 && ymd.month <= 12 && ymd.day >= 1 &&
           ymd.day <= 31 &&
           rtl::TryEncodeDate(static_cast<uint16_t>(ymd.year), static_cast<uint16_t>(ymd.month),
                              static_cast<uint16_t>(ymd.day), dt);
}

// The fallback result of several decoders when their input cannot be read.
TYearMonthDay TodayAsYearMonthDay() {
    uint16_t y = 0, m = 0, d = 0;
    rtl::DecodeDate(rtl::Date(), y, m, d);
    return {y, m, d};
}

// The day number of ymd on the proleptic calendar up to year 9999; today's when it is no
// calendar date. Lets the middles and steps of periods before year 1 be reckoned.
int64_t DayNumberOrToday(const TYearMonthDay& ymd) {
    // rtl::Date() has no time part, so it is today's day number on the same count as DayNumber's.
    if (ymd.year > 9999 || ymd.year < -100000 || !IsCalendarDate(ymd))
        return static_cast<int64_t>(rtl::Date());
    return DayNumber(ymd.year, ymd.month, ymd.day);
}

// A day number and a time of day as a date-time (the time counts away from zero for negative
// days, as the platform's date-times do).
rtl::TDateTime Composed(double day, double time) {
    // Worked: day -2 with time 0.25 gives -2.25.
    return day < 0 ? day - time : day + time;
}

double LastMomentOfDay() {
    // The finishing edge of a period is its last day at 23:59:59.999.
    return rtl::EncodeTime(23, 59, 59, 999);
}

struct BasisFormats {
    const char16_t* full;
    const char16_t* abbreviated;
};

// The full formats of every known basis begin with "yyyy", which YearMonthDayAsString relies on.
// The unknown basis gets empty formats, and any basis past hours shows minutes.
BasisFormats FormatsOf(basic_types::TTimeLineDisplayBasis basis) {
    switch (basis) {
    case basic_types::tlpb_unknown:
        return {u"", u""};
    case basic_types::tlpb_millennia:
    case basic_types::tlpb_centuries:
    case basic_types::tlpb_decades:
        return {u"yyyy", u"yyyy"};
    case basic_types::tlpb_years:
        return {u"yyyy", u"yy"};
    case basic_types::tlpb_months:
        return {u"yyyy/mm", u"mmm"};
    case basic_types::tlpb_weeks:
        return {u"yyyy/mm/dd", u"w"};
    case basic_types::tlpb_days:
        return {u"yyyy/mm/dd", u"d"};
    case basic_types::tlpb_hours:
        return {u"yyyy/mm/dd hh", u"h"};
    default:
        return {u"yyyy/mm/dd hh:nn", u"yy/mm/dd hh:nn"};
    }
}

// Relies on the enum placing the yearly bases in one run from tlpb_millennia to tlpb_years.
bool IsYearlyBasis(basic_types::TTimeLineDisplayBasis basis) {
    return basis >= basic_types::tlpb_millennia && basis <= basic_types::tlpb_years;
}

// v in decimal with at least `digits` digits after its sign.
rtl::String Padded(int32_t v, int digits) {
    // Negates in 64 bits so the smallest int32_t does not overflow. Padded(-45, 4) gives "-0045"
    // and Padded(12345, 4) gives "12345".
    rtl::String s = rtl::IntToStr(static_cast<int64_t>(v < 0 ? -static_cast<int64_t>(v) : v));
    if (static_cast<int>(s.size()) < digits)
        s.insert(0, static_cast<size_t>(digits) - s.size(), u'0');
    return v < 0 ? u"-" + s : s;
}

// The basis's format applied to dt; an empty format gives the platform's default date and
// time form ("c").
rtl::String Formatted(const char16_t* format, rtl::TDateTime dt) {
    // Month names and separators follow the user's default format settings.
    return rtl::FormatDateTime(format, dt, WinGenOk::UserDefaultFormatSettings());
}

// The day clamped to the last day of its month, for steps that land in a shorter month.
void ClampDayToMonth(TYearMonthDay& ymd) {
    // Worked: 31 January stepped one month becomes 31 February, clamped to 28 or 29. Invalid
    // months are left untouched.
    if (ymd.month >= 1 && ymd.month <= 12 && ymd.day > DaysOfMonth(ymd.year, ymd.month))
        ymd.day = DaysOfMonth(ymd.year, ymd.month);
}

// The field letters of the user formats: "m" is always the month and "n" the minute. Other
// characters are copied when formatting and skipped when parsing.
bool IsDateField(char16_t c) {
    return c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u'n';
}

// Every character other than y, m, d and h selects the minute; callers pass only IsDateField
// letters, so that means "n".
int32_t& FieldOf(basic_types::TYrMmDyHrMn& rec, char16_t c) {
    switch (c) {
    case u'y':
        return rec.year;
    case u'm':
        return rec.month;
    case u'd':
        return rec.day;
    case u'h':
        return rec.hour;
    default:
        return rec.minute;
    }
}

} // namespace

// Year -4001 marks a record with no date; JulianToStringRemovingConst tests the year alone.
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

// ---- Conversions ----

double DateTimeToJulianAddingConst(rtl::TDateTime dt) {
    // 0.0 here means "no date", and JulianDateToYearMonthDay reads it back as today.
    if (!std::isfinite(dt) || dt < rtl::MinDateTime || dt > rtl::MaxDateTime)
        return 0.0;
    uint16_t y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    rtl::DecodeDateTime(dt, y, m, d, h, mi, s, ms);
    rtl::TDateTime shifted = 0;
    // Adds year_shift to the year. Encoding fails, giving 0.0, when the shifted year passes the
    // platform's last year or the shifted year lacks the day (29 February in a common year).
    if (y == 0 || !rtl::TryEncodeDate(static_cast<uint16_t>(y + year_shift), m, d, shifted))
        return 0.0;
    return shifted + rtl::EncodeTime(h, mi, s, ms) + julian_of_day_zero;
}

double YearMonthDayToJulianAddingConst(const basic_types::TYearMonthDay& ymd) {
    // The month and day are clamped first. Day 40 becomes 31, and a 31 the month lacks then fails
    // encoding, so 2021-04-31 gives 0.0.
    const auto year = static_cast<uint16_t>(static_cast<uint32_t>(ymd.year + year_shift));
    const auto month = static_cast<uint16_t>(Clamped(ymd.month, 1, 12));
    const auto day = static_cast<uint16_t>(Clamped(ymd.day, 1, 31));
    rtl::TDateTime dt = 0;
    if (!rtl::TryEncodeDate(year, month, day, dt))
        return 0.0;
    return dt + julian_of_day_zero;
}

// No year shift is applied, and years outside 1 .. 9999 fall back to today instead of 0.0.
double YearMonthDayToJulianDateSemConvertir(const basic_types::TYearMonthDay& ymd) {
    rtl::TDateTime dt = 0;
    if (!TryDateOf({ymd.year, Clamped(ymd.month, 1, 12), Clamped(ymd.day, 1, 31)}, dt))
        dt = rtl::Date();
    return dt + julian_of_day_zero;
}

basic_types::TYearMonthDay JulianDateToYearMonthDay(double jd, bool remove) {
    // 0.0 is the failure value of the encoders, so it decodes as today.
    if (jd == 0.0)
        return TodayAsYearMonthDay();
    return DateToYearMonthDay(jd - julian_of_day_zero, remove);
}

basic_types::TYearMonthDay JulianDateToYearMonthDaySemConvertir(double jd) {
    return JulianDateToYearMonthDay(jd, false);
}

rtl::TDateTime MyJulianDateToDateTime(double jd, bool remove) {
    // 0.0 stays 0.0 instead of becoming day 0 minus the shift.
    if (jd == 0.0)
        return 0.0;
    const rtl::TDateTime dt = jd - julian_of_day_zero;
    // The shift is removed on the date-time itself, so the result must still be inside the
    // platform's range.
    return remove ? rtl::IncMonth(dt, -year_shift * 12) : dt;
}

basic_types::TYearMonthDay DateToYearMonthDay(rtl::TDateTime dt, bool remove) {
    if (!std::isfinite(dt))
        return TodayAsYearMonthDay();
    TYearMonthDay ymd;
    // Past the platform's last date only the private calendar can decode the day, and the result
    // is flagged as untrustworthy.
    if (dt > rtl::MaxDateTime) {
        global_dates_Untrustworthy = true;
        if (dt > largest_decodable_day)
            return TodayAsYearMonthDay();
        // dt is positive here, so the cast floors it to its day.
        ymd = CalendarDateOfDay(static_cast<int64_t>(dt));
    } else {
        uint16_t y = 0, m = 0, d = 0;
        rtl::DecodeDate(dt, y, m, d);
        if (y == 0)
            return TodayAsYearMonthDay();
        ymd = {y, m, d};
    }
    // Subtracting the shift after decoding lets the year fall below 1, which no date-time could
    // hold.
    if (remove)
        ymd.year -= year_shift;
    return ymd;
}

basic_types::TYearMonthDay DateToYearMonthDayRemovingConst(rtl::TDateTime dt) {
    return DateToYearMonthDay(dt, true);
}

// Dates outside the platform's years 1 .. 9999 give today's date-time.
rtl::TDateTime YearMonthDayToDate(const basic_types::TYearMonthDay& ymd) {
    rtl::TDateTime dt = 0;
    return TryDateOf(ymd, dt) ? dt : rtl::Date();
}

// dt already has the shift removed, so ymd is decoded from it with no second removal and both hold
// the same date.
basic_types::TDateTimeYMDrec TrueDateOfDate(double jd) {
    basic_types::TDateTimeYMDrec r;
    r.dt = MyJulianDateToDateTime(jd, true);
    r.ymd = DateToYearMonthDay(r.dt, false);
    return r;
}

// ---- Periods ----

int32_t PlotMultiplicand(basic_types::TTimeLineDisplayBasis basis) {
    // The years in one step of a yearly basis; other bases get 1, which only the yearly code uses.
    switch (basis) {
    case basic_types::tlpb_millennia:
        return 1000;
    case basic_types::tlpb_centuries:
        return 100;
    case basic_types::tlpb_decades:
        return 10;
    default:
        return 1;
    }
}

// dt comes back unchanged when it is out of range, cannot be decoded, its edge cannot be encoded,
// or the basis is hours, minutes or unknown.
rtl::TDateTime EdgeOfPeriod(rtl::TDateTime dt, basic_types::TTimeLineDisplayBasis basis,
                            TStartingOrFinishing edge) {
    if (!std::isfinite(dt) || dt < rtl::MinDateTime || dt > rtl::MaxDateTime)
        return dt;
    uint16_t y = 0, m = 0, d = 0;
    rtl::DecodeDate(dt, y, m, d);
    if (y == 0)
        return dt;
    const bool start = edge == t_starting;
    rtl::TDateTime day = 0;
    if (IsYearlyBasis(basis)) {
        const int32_t mult = PlotMultiplicand(basis);
        // Rounds down to the basis's multiple: 1987 gives 1980 for decades and 1900 for centuries.
        // Year 5 at centuries gives year 0, which fails to encode.
        const auto py = static_cast<uint16_t>(y / mult * mult);
        if (!rtl::TryEncodeDate(py, start ? 1 : 12, start ? 1 : 31, day))
            return dt;
    } else if (basis == basic_types::tlpb_months) {
        day = rtl::EncodeDate(y, m, start ? 1 : rtl::DaysInAMonth(y, m));
    } else if (basis == basic_types::tlpb_weeks) {
        // Monday to Sunday of dt's own ISO week (its week-numbering year may be the calendar
        // year before or after dt's).
        const double today = rtl::EncodeDate(y, m, d);
        // Maps a Sunday-first count 1 .. 7 onto ISO 1 (Monday) .. 7 (Sunday): 2 becomes 1 and 1
        // becomes 7.
        const int iso_weekday = (rtl::DayOfWeek(today) + 5) % 7 + 1;
        // Worked: for a Wednesday (ISO 3) the start is 2 days earlier and the finish 4 days later.
        day = today - (iso_weekday - 1) + (start ? 0 : 6);
        // Near the platform's first or last day, the week can step outside its range.
        if (day < rtl::MinDateTime || day > rtl::MaxDateTime)
            return dt;
    } else if (basis == basic_types::tlpb_days) {
        day = rtl::EncodeDate(y, m, d);
    } else {
        return dt;
    }
    // The starting edge is midnight; the finishing edge is the last millisecond of the day.
    return Composed(day, start ? 0.0 : LastMomentOfDay());
}

basic_types::TYearMonthDay IncrementedYMD(const basic_types::TYearMonthDay& ymd,
                                          basic_types::TTimeLineDisplayBasis basis) {
    TYearMonthDay r = ymd;
    // A step by months or years keeps the day only where the month it lands in has it:
    // 31 January goes to 28 February, and 29 February to 28 February of a common year.
    if (IsYearlyBasis(basis)) {
        r.year += PlotMultiplicand(basis);
        ClampDayToMonth(r);
    } else if (basis == basic_types::tlpb_months) {
        if (++r.month > 12) {
            r.month = 1;
            ++r.year;
        }
        ClampDayToMonth(r);
    } else if (basis == basic_types::tlpb_weeks) {
        // Stepping by day number crosses month and year ends: 2023-12-28 becomes 2024-01-04. A
        // record that is no calendar date steps from today.
        r = CalendarDateOfDay(DayNumberOrToday(ymd) + 7);
    } else if (basis == basic_types::tlpb_days) {
        // An invalid month counts as 31 days. 2024-02-29 becomes 2024-03-01, as does 2023-02-28.
        // Unknown bases return ymd unchanged.
        const int32_t days = r.month >= 1 && r.month <= 12 ? DaysOfMonth(r.year, r.month) : 31;
        if (++r.day > days) {
            r.day = 1;
            if (++r.month > 12) {
                r.month = 1;
                ++r.year;
            }
        }
    }
    return r;
}

// The last day before ymd at the basis. Yearly bases give 31 December of the previous year
// whatever their multiplicand, months give the previous month's last day, and days and weeks give
// the previous day.
basic_types::TYearMonthDay RoundedDownYMD(const basic_types::TYearMonthDay& ymd,
                                          basic_types::TTimeLineDisplayBasis basis) {
    TYearMonthDay r = ymd;
    if (IsYearlyBasis(basis)) {
        r = {r.year - 1, 12, 31};
    } else if (basis == basic_types::tlpb_months) {
        if (--r.month < 1) {
            r.month = 12;
            --r.year;
        }
        if (r.month >= 1 && r.month <= 12)
            r.day = DaysOfMonth(r.year, r.month);
    } else if (basis == basic_types::tlpb_weeks || basis == basic_types::tlpb_days) {
        if (--r.day < 1) {
            if (--r.month < 1) {
                r.month = 12;
                --r.year;
            }
            if (r.month >= 1 && r.month <= 12)
                r.day = DaysOfMonth(r.year, r.month);
        }
    }
    return r;
}

bool YearMonthDayWithin(const basic_types::TYearMonthDay& ymd,
                        const basic_types::TYearMonthDay& low,
                        const basic_types::TYearMonthDay& high) {
    // Each field is tested against its own bounds, not in date order. With low 2020-06-01 and high
    // 2021-01-31, 2020-12-15 is outside because 12 > 1.
    return ymd.year >= low.year && ymd.year <= high.year && ymd.month >= low.month &&
           ymd.month <= high.month && ymd.day >= low.day && ymd.day <= high.day;
}

void ComputedAllPeriodsTrue(basic_types::TTimeLineDisplayBasis basis, rtl::TDateTime d1,
                            rtl::TDateTime d2, TYearMonthDayArray& dates) {
    dates.clear();
    // Both ends are decoded with the shift removed, so the period starts can lie before year 1.
    TYearMonthDay start = DateToYearMonthDay(d1, true);
    // A basis finer than days, or unknown, gives the start date alone.
    if (basis < basic_types::tlpb_millennia || basis > basic_types::tlpb_days) {
        dates.push_back(start);
        return;
    }
    const TYearMonthDay last = DateToYearMonthDay(d2, true);
    // Compares year, then month, then day.
    auto not_later = [&last](const TYearMonthDay& a) {
        if (a.year != last.year)
            return a.year < last.year;
        if (a.month != last.month)
            return a.month < last.month;
        return a.day <= last.day;
    };
    // The first start is always pushed, even when d1 is after d2. Steps keep d1's own day: months
    // from 2024-01-15 to 2024-03-10 give 01-15 and 02-15.
    do {
        dates.push_back(start);
        start = IncrementedYMD(start, basis);
    } while (not_later(start));
}

// Only d1 and the basis are used; the period runs from d1's date to the next step.
TDatePeriodDetailsRec DatePeriodDetails(int32_t /*index*/, int32_t /*count*/, double d1,
                                        double /*d2*/, basic_types::TTimeLineDisplayBasis basis) {
    TDatePeriodDetailsRec r;
    r.period_start = JulianDateToYearMonthDay(d1, true);
    r.period_end = IncrementedYMD(r.period_start, basis);
    r.period_mid = MiddleOfTwoYMDs(r.period_start, r.period_end);
    return r;
}

rtl::TDateTime MiddleOfTwoDates(rtl::TDateTime a, rtl::TDateTime b) {
    return (a + b) / 2;
}

basic_types::TYearMonthDay MiddleOfTwoYMDs(const basic_types::TYearMonthDay& a,
                                           const basic_types::TYearMonthDay& b) {
    // Halfway, truncated towards zero as a date-time's day is.
    const double mid =
        (static_cast<double>(DayNumberOrToday(a)) + static_cast<double>(DayNumberOrToday(b))) / 2;
    // Worked: 2024-03-01 and 2024-04-01 are 31 days apart, so the middle is day 15.5 after the
    // start, truncated to 2024-03-16.
    return CalendarDateOfDay(static_cast<int64_t>(std::trunc(mid)));
}

void ExchangeTwoDateTimes(rtl::TDateTime& a, rtl::TDateTime& b) {
    const rtl::TDateTime t = a;
    a = b;
    b = t;
}

// ---- Texts ----

rtl::String TimeLineBasisFormatString(basic_types::TTimeLineDisplayBasis basis) {
    // The unknown basis gives an empty string.
    return FormatsOf(basis).full;
}

rtl::String YearMonthDayAsString(const basic_types::TYearMonthDay& ymd,
                                 basic_types::TTimeLineDisplayBasis basis) {
    try {
        // The platform formats no year before 1: the month and day are formatted in 2000 (a
        // leap year), the year apart.
        rtl::TDateTime dt = 0;
        // The year-2000 date only validates the month and day and feeds them to the formatter, so
        // 29 February passes for any year.
        if (ymd.month < 1 || ymd.month > 12 || ymd.day < 1 || ymd.day > 31 ||
            !rtl::TryEncodeDate(2000, static_cast<uint16_t>(ymd.month),
                                static_cast<uint16_t>(ymd.day), dt))
            return unknown_text;
        rtl::String year = Padded(ymd.year, 4);
        if (year.size() < 5)
            year.insert(0, 5 - year.size(), u' ');
        // No format (an unknown basis) gives the year alone: the default form would append
        // the stand-in year's date after its first 4 characters.
        const rtl::String format = FormatsOf(basis).full;
        const rtl::String rest = format.empty() ? rtl::String() : Formatted(format.c_str(), dt);
        // Drops the formatted "2000". For 1987-03-05 by days, "2000/03/05" leaves "/03/05", which
        // gives "1987/03/05". Yearly formats leave nothing after 4 characters, so they show the
        // year alone.
        return rtl::Trim(year + (rest.size() > 4 ? rest.substr(4) : rtl::String()));
    } catch (const std::exception&) {
        return unknown_text;
    }
}

rtl::String AbbreviatedYearMonthDayAsString(const basic_types::TYearMonthDay& ymd,
                                            basic_types::TTimeLineDisplayBasis basis) {
    try {
        rtl::TDateTime dt = 0;
        if (!TryDateOf(ymd, dt))
            return unknown_text;
        return Formatted(FormatsOf(basis).abbreviated, dt);
    } catch (const std::exception&) {
        return unknown_text;
    }
}

rtl::String JulianToStringRemovingConst(double jd, basic_types::TTimeLineDisplayBasis basis,
                                        bool abbreviated) {
    try {
        const TYearMonthDay ymd = JulianDateToYearMonthDay(jd, true);
        // A cleared record shows as unknown; a jd of 0.0 decodes as today instead.
        if (ymd.year == -4001)
            return unknown_text;
        return abbreviated ? AbbreviatedYearMonthDayAsString(ymd, basis)
                           : YearMonthDayAsString(ymd, basis);
    } catch (const std::exception&) {
        return unknown_text;
    }
}

rtl::String JulianDateStrFromTimelineData(int32_t n, const TYearMonthDayArray& dates,
                                          basic_types::TTimeLineDisplayBasis basis,
                                          bool abbreviated) {
    if (n < 0 || static_cast<size_t>(n) >= dates.size())
        return unknown_text;
    const TYearMonthDay& first = dates[static_cast<size_t>(n)];
    const TYearMonthDay mid =
        MiddleOfTwoYMDs(first, RoundedDownYMD(IncrementedYMD(first, basis), basis));
    return abbreviated ? AbbreviatedYearMonthDayAsString(mid, basis)
                       : YearMonthDayAsString(mid, basis);
}

rtl::String StringFromTYrMmDyHrMn(const basic_types::TYrMmDyHrMn& rec, const rtl::String& format) {
    // A copy, because FieldOf needs a non-const reference.
    basic_types::TYrMmDyHrMn fields = rec;
    rtl::String out;
    size_t i = 0;
    while (i < format.size()) {
        const char16_t c = format[i];
        if (!IsDateField(c)) {
            out += c;
            ++i;
            continue;
        }
        // A run of the same letter is one field.
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        const int32_t v = FieldOf(fields, c);
        if (c == u'y') {
            // "yy" still writes the whole year (2024 stays "2024"), and "yyy" writes nothing.
            if (run == 2 || run == 4)
                out += Padded(v, static_cast<int>(run));
        } else if (run == 1 || run == 2) {
            out += Padded(v, static_cast<int>(run));
        }
        i += run;
    }
    return out;
}

basic_types::TYrMmDyHrMn DatefromUsersString(const rtl::String& s, const rtl::String& format) {
    basic_types::TYrMmDyHrMn r;
    // The text is read at the same positions as the format's runs, so its length must equal the
    // format's.
    if (s.size() != format.size())
        return r;
    size_t i = 0;
    while (i < format.size()) {
        const char16_t c = format[i];
        if (!IsDateField(c)) {
            ++i;
            continue;
        }
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        int32_t n = 0;
        const bool is_number = rtl::TryStrToInt(std::u16string_view(s).substr(i, run), n);
        int32_t value = -1;
        if (is_number) {
            if (c == u'y') {
                if (run == 2)
                    value = 2000 + n;
                else if (run == 4)
                    value = n;
            } else if (run <= 2) {
                value = n;
            }
        }
        // A field that is not a number, or has an unreadable run length, stores -1, which the
        // clamps below raise to each field's lowest value.
        FieldOf(r, c) = value;
        i += run;
    }
    // Day 1, month 1, year 0, hour 0 and minute 0 are the lowest values.
    r.day = Clamped(r.day, 1, 31);
    r.month = Clamped(r.month, 1, 12);
    r.year = Clamped(r.year, 0, INT32_MAX);
    r.hour = Clamped(r.hour, 0, 23);
    r.minute = Clamped(r.minute, 0, 59);
    return r;
}

double UserStrDateAndTimeParsed(const rtl::String& s) {
    basic_types::TYearMonthDay ymd = AClearYearMonthDayRec();
    const rtl::String t = rtl::Trim(s);
    // Pos counts from 1, so > 0 means the unknown-date text occurs in t. The length test also
    // rejects bare years of fewer than 4 characters, such as "800".
    if (t.size() < 4 || t.find(u'<') != rtl::String::npos ||
        rtl::Pos(GeneralRuntime1Const::_QXUnknown_date_str(), t) > 0)
        return YearMonthDayToJulianAddingConst(ymd);
    int32_t year = 0;
    if (rtl::TryStrToInt(t, year)) {
        // A bare year is taken as 1 July, the middle of that year.
        ymd = {year, 7, 1};
    } else {
        std::vector<rtl::String> parts;
        size_t start = 0;
        // Empty parts are kept, so "1987//5" has 3 parts and fails on the empty month.
        for (size_t slash = t.find(u'/'); slash != rtl::String::npos; slash = t.find(u'/', start)) {
            parts.push_back(t.substr(start, slash - start));
            start = slash + 1;
        }
        parts.push_back(t.substr(start));
        int32_t month = 0, day = 0;
        // The record is replaced only when all three parts parse: "1987/3/5" gives 1987-03-05,
        // while "1987/3" stays cleared.
        if (parts.size() == 3 && rtl::TryStrToInt(parts[0], year) &&
            rtl::TryStrToInt(parts[1], month) && rtl::TryStrToInt(parts[2], day))
            ymd = {year, month, day};
    }
    return YearMonthDayToJulianAddingConst(ymd);
}

} // namespace JulianDateRoutines
