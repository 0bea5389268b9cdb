// Dates and times: TDateTime, encoding and decoding, the clock, date arithmetic, and date-time
// texts by the platform's format patterns.
//
// A TDateTime counts days since 1899-12-30 00:00; its fraction is the time of day. For a
// negative value the integer part is the day and the fraction's magnitude is the time, so
// -1.25 is 1899-12-29 06:00. Decoding rounds to the nearest millisecond first.
#pragma once

#include <cstdint>

#include "rtl/format_settings.h"
#include "rtl/strings.h"

namespace rtl {

using TDateTime = double;

// 0001-01-01 00:00:00.000 and 9999-12-31 23:59:59.999, the range a date-time can be decoded in.
inline constexpr TDateTime MinDateTime = -693593.0;
inline constexpr TDateTime MaxDateTime = 2958465.99999;

bool IsLeapYear(uint16_t year);
// Days in the month (1..12) of the year; 0 for a month outside 1..12.
uint16_t DaysInAMonth(uint16_t year, uint16_t month);

// Years 1..9999, months 1..12, days within the month. EncodeDate raises EConvertError
// "Invalid argument to date encode" on anything else.
bool TryEncodeDate(uint16_t year, uint16_t month, uint16_t day, TDateTime& date);
TDateTime EncodeDate(uint16_t year, uint16_t month, uint16_t day);
// Hours 0..23, minutes and seconds 0..59, milliseconds 0..999. EncodeTime raises EConvertError
// "Invalid argument to time encode" on anything else.
bool TryEncodeTime(uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec, TDateTime& time);
TDateTime EncodeTime(uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec);

// A day before 0001-01-01 decodes as year, month and day 0.
void DecodeDate(TDateTime dt, uint16_t& year, uint16_t& month, uint16_t& day);
void DecodeTime(TDateTime dt, uint16_t& hour, uint16_t& min, uint16_t& sec, uint16_t& msec);
void DecodeDateTime(TDateTime dt, uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& hour,
                    uint16_t& min, uint16_t& sec, uint16_t& msec);

// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime dt);

// The local clock: date and time, the date alone, the time alone.
TDateTime Now();
TDateTime Date();
TDateTime Time();

// dt moved by `months` calendar months, its time kept; a day past the new month's end becomes
// that month's last day. Raises EConvertError when the year leaves 1..9999.
TDateTime IncMonth(TDateTime dt, int32_t months = 1);

// Whole seconds between the two, truncated; computed on rounded milliseconds.
int64_t SecondsBetween(TDateTime now, TDateTime then);

// Format patterns: y/yy (two-digit year), yyy/yyyy, m, mm, mmm, mmmm, d, dd, ddd, dddd,
// ddddd (short date), dddddd (long date), c (short date, then long time unless midnight),
// h, hh, n, nn, s, ss, z, zzz, t (short time), tt (long time), am/pm, a/p, ampm; "m" right after
// an hour means minutes; '/' and ':' are the date and time separators; "..." and '...' are
// copied; letters are matched in either case; anything else is copied as it is. An empty
// format is "c".
String FormatDateTime(const String& format, TDateTime dt);
String FormatDateTime(const String& format, TDateTime dt, const TFormatSettings& settings);

String DateTimeToStr(TDateTime dt);
String DateTimeToStr(TDateTime dt, const TFormatSettings& settings);
String DateToStr(TDateTime dt);
String DateToStr(TDateTime dt, const TFormatSettings& settings);
String TimeToStr(TDateTime dt);
String TimeToStr(TDateTime dt, const TFormatSettings& settings);

// Reads a date in the order of the settings' ShortDateFormat (day, month, year as numbers
// separated by DateSeparator; a missing year is this year; a two-digit year falls within the
// TwoDigitYearCenturyWindow), optionally followed by a time (hours[:minutes[:seconds[.ms]]] by
// TimeSeparator, with an optional AM/PM marker). A time alone is read as a time on day 0.
// The Str forms raise EConvertError "'<text>' is not a valid date and time" / "... date".
bool TryStrToDateTime(const String& s, TDateTime& value, const TFormatSettings& settings);
TDateTime StrToDateTime(const String& s);
TDateTime StrToDateTime(const String& s, const TFormatSettings& settings);
bool TryStrToDate(const String& s, TDateTime& value, const TFormatSettings& settings);
TDateTime StrToDate(const String& s);
TDateTime StrToDate(const String& s, const TFormatSettings& settings);

} // namespace rtl
