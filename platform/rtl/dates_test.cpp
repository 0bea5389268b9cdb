/*
 * Tests the date and time functions through their public calls only: encoding and decoding round
 * trips, the rule for negative values, rejection of bad fields, calendar rules, month arithmetic,
 * second counting, formatting by pattern and parsing by a settings record. Each test builds its
 * own values, mostly through the At helper, and compares formatted output as UTF-8 through Text.
 */
#include "rtl/dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rtl/exceptions.h"

namespace rtl {
namespace {

// One calendar date, used in the case tables below.
struct Ymd {
    uint16_t y, m, d;
};

// Adds the time fraction to the day, so it gives the right value only for days from 1899-12-30 on;
// an earlier day needs the time subtracted, as the 1800 cases below do. Bad fields raise
// EConvertError from EncodeDate or EncodeTime.
TDateTime At(uint16_t y, uint16_t mo, uint16_t d, uint16_t h = 0, uint16_t mi = 0, uint16_t s = 0,
             uint16_t ms = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

// Converts to UTF-8 so gtest can compare and print std::string.
std::string Text(const String& s) {
    return StringToUtf8(s);
}

TEST(Dates, EncodeDecodeRoundTrips) {
    // The anchors: day 0 is 1899-12-30, and 2000-01-01 is 36526 days later.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
    EXPECT_EQ(EncodeDate(1, 1, 1), MinDateTime);
    // Chosen around the edges: 1600 and 2000 are leap years (divisible by 400), 1900 is not, and
    // 1899-12-29 and 1899-12-31 sit on either side of day 0.
    const std::vector<Ymd> dates = {{1, 1, 1},      {1600, 2, 29}, {1899, 12, 29}, {1899, 12, 31},
                                    {1900, 2, 28},  {1900, 3, 1},  {2000, 2, 29},  {2024, 2, 29},
                                    {2024, 12, 31}, {9999, 12, 31}};
    for (const Ymd& c : dates) {
        uint16_t y, m, d;
        DecodeDate(EncodeDate(c.y, c.m, c.d), y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
    // 23:59:59.999 checks that rounding to the nearest millisecond on decode neither loses the
    // millisecond nor carries into the next day.
    for (uint16_t h : {0, 1, 12, 23})
        for (uint16_t ms : {0, 1, 999}) {
            uint16_t hh, nn, ss, zz;
            DecodeTime(EncodeDate(2020, 6, 1) + EncodeTime(h, 59, 59, ms), hh, nn, ss, zz);
            EXPECT_EQ(hh, h);
            EXPECT_EQ(nn, 59);
            EXPECT_EQ(ss, 59);
            EXPECT_EQ(zz, ms);
        }
}

TEST(Dates, NegativeValuesKeepTheTimeAsTheFractionsMagnitude) {
    uint16_t y, m, d, h, n, s, z;
    // -1.25 has integer part -1, one day before 1899-12-30, and fraction magnitude 0.25, a quarter
    // day, that is 06:00.
    DecodeDateTime(-1.25, y, m, d, h, n, s, z);
    EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, z}),
              (std::vector<int>{1899, 12, 29, 6, 0, 0, 0}));
    EXPECT_EQ(Text(FormatDateTime(u"yyyy/mm/dd hh:nn", -1.25)), "1899/12/29 06:00");
    // Just under the next midnight rounds to it.
    DecodeDateTime(EncodeDate(2024, 1, 1) + 0.9999999999, y, m, d, h, n, s, z);
    EXPECT_EQ((std::vector<int>{y, m, d, h}), (std::vector<int>{2024, 1, 2, 0}));
}

TEST(Dates, BadDatesAndTimes) {
    // A sentinel: the check below proves that a failed Try call leaves its output untouched.
    TDateTime v = 123;
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, v));
    EXPECT_FALSE(TryEncodeDate(2024, 13, 1, v));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, v));
    EXPECT_FALSE(TryEncodeDate(2024, 4, 31, v));
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, v));
    EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, v));
    EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, v));
    EXPECT_EQ(v, 123);
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 60, 0), EConvertError);
}

TEST(Dates, LeapYearsAndWeekdays) {
    struct M {
        uint16_t y, m, days;
    };
    // 1900 is a century year not divisible by 400, so February has 28 days; month 13 gives 0.
    for (const M& c : std::vector<M>{{2024, 2, 29},
                                     {2023, 2, 28},
                                     {1900, 2, 28},
                                     {2000, 2, 29},
                                     {2023, 4, 30},
                                     {2023, 12, 31},
                                     {2023, 13, 0}})
        EXPECT_EQ(DaysInAMonth(c.y, c.m), c.days) << c.y << "-" << c.m;
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 1, 1)), 2);   // a Monday
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7); // a Saturday
    EXPECT_EQ(DayOfWeek(-6.25), 1);                    // 1899-12-24 06:00, a Sunday
}

TEST(Dates, IncMonthClampsToTheMonthsEnd) {
    struct C {
        Ymd from;
        int32_t months;
        Ymd to;
    };
    // Cases cover clamping in leap and common years, backward moves across a year (-13 from
    // 2024-01 reaches 2022-12), whole years and zero months.
    for (const C& c : std::vector<C>{{{2024, 1, 31}, 1, {2024, 2, 29}},
                                     {{2023, 1, 31}, 1, {2023, 2, 28}},
                                     {{2024, 3, 31}, -1, {2024, 2, 29}},
                                     {{2024, 12, 15}, 1, {2025, 1, 15}},
                                     {{2024, 1, 15}, -13, {2022, 12, 15}},
                                     {{2024, 5, 31}, 24, {2026, 5, 31}},
                                     {{2024, 8, 31}, 0, {2024, 8, 31}}}) {
        uint16_t y, m, d;
        DecodeDate(IncMonth(EncodeDate(c.from.y, c.from.m, c.from.d), c.months), y, m, d);
        EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{c.to.y, c.to.m, c.to.d}));
    }
    EXPECT_EQ(IncMonth(At(2024, 1, 31, 18, 30)), At(2024, 2, 29, 18, 30));
    // A negative value: 1800-01-31 at 18:00. The time survives the move, and February 1800 is
    // clamped to 28 days since 1800 is not a leap year.
    EXPECT_EQ(IncMonth(EncodeDate(1800, 1, 31) - 0.75), EncodeDate(1800, 2, 28) - 0.75);
    // One month past 9999-12 would be year 10000.
    EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1)), EConvertError);
}

TEST(Dates, SecondsBetween) {
    EXPECT_EQ(SecondsBetween(At(2024, 1, 1, 23, 59, 59), At(2024, 1, 2, 0, 0, 1)), 2);
    EXPECT_EQ(SecondsBetween(At(2024, 1, 2, 0, 0, 1), At(2024, 1, 1, 23, 59, 59)), 2);
    // 1.999 seconds truncates to 1.
    EXPECT_EQ(SecondsBetween(At(2024, 1, 1, 0, 0, 0, 0), At(2024, 1, 1, 0, 0, 1, 999)), 1);
    EXPECT_EQ(SecondsBetween(At(2020, 1, 1), At(2021, 1, 1)), int64_t{366} * 86400);
    // Across the zero day, where the fraction's sign flips.
    EXPECT_EQ(SecondsBetween(-1.25, 0.25), 86400);
    EXPECT_EQ(SecondsBetween(-0.75, 0.25), 12 * 3600);
    // No second is lost to floating-point error.
    const TDateTime base = At(2024, 5, 1, 10);
    for (int s = 1; s <= 200; ++s)
        EXPECT_EQ(SecondsBetween(base, base + s / 86400.0), s) << s;
}

TEST(Dates, FormatDateTimePatterns) {
    // 14:07:09.045, so z prints 45 unpadded and zzz 045.
    const TDateTime dt = At(2024, 3, 5, 14, 7, 9, 45); // a Tuesday
    TFormatSettings other;
    // Only the separators change, which shows that '/' and ':' in a pattern take the separators
    // from the settings.
    other.DateSeparator = u'-';
    other.TimeSeparator = u'.';
    struct C {
        const char16_t* fmt;
        TDateTime dt;
        const char* expected;
    };
    for (const C& c : std::vector<C>{
             {u"yyyy-mm-dd hh:nn:ss.zzz", dt, "2024-03-05 14:07:09.045"},
             {u"d/m/yy", dt, "5/3/24"},
             {u"y yyyy", dt, "24 2024"},
             {u"mmm mmmm ddd dddd", dt, "Mar March Tue Tuesday"},
             {u"h:mm", dt, "14:07"},
             {u"HH:MM:SS", dt, "14:07:09"},
             {u"hh:nn am/pm", dt, "02:07 pm"},
             {u"h A/P", dt, "2 P"},
             {u"h ampm", dt, "2 PM"},
             {u"h:nn am/pm", At(2024, 1, 1, 0, 5), "12:05 am"},
             {u"z", dt, "45"},
             {u"'yyyy' \"mm\" yyyy", dt, "yyyy mm 2024"},
             {u"'it''s'", dt, "its"},
             {u"w qx", dt, "w qx"},
             {u"c", dt, "03/05/2024 14:07:09"},
             {u"c", EncodeDate(2024, 3, 5), "03/05/2024"},
             {u"", dt, "03/05/2024 14:07:09"},
             {u"ddddd", dt, "03/05/2024"},
             {u"dddddd", dt, "Tuesday, March 5, 2024"},
             {u"t|tt", dt, "14:07|14:07:09"},
         })
        EXPECT_EQ(Text(FormatDateTime(c.fmt, c.dt, DefaultFormatSettings())), c.expected)
            << Text(c.fmt);
    EXPECT_EQ(Text(FormatDateTime(u"yyyy/mm/dd hh:nn", dt, other)), "2024-03-05 14.07");
    EXPECT_EQ(Text(DateTimeToStr(dt, other)), "03-05-2024 14.07.09");
    EXPECT_EQ(Text(DateToStr(dt, other)), "03-05-2024");
    EXPECT_EQ(Text(TimeToStr(dt, other)), "14.07.09");
}

TEST(Dates, StrToDateTimeWithASettingsRecord) {
    // A fixed record, so text written with it reads back the same whatever the user's settings
    // are.
    TFormatSettings stored = DefaultFormatSettings();
    stored.DateSeparator = u'/';
    stored.ShortDateFormat = u"yyyy/mm/dd";
    stored.TimeSeparator = u':';
    stored.LongTimeFormat = u"hh:nn:ss";
    struct C {
        const char16_t* text;
        TDateTime expected;
    };
    for (const C& c : std::vector<C>{
             {u"2024/03/05 14:07:09", At(2024, 3, 5, 14, 7, 9)},
             {u"2024/3/5", EncodeDate(2024, 3, 5)},
             {u" 2024/03/05  14:07 ", At(2024, 3, 5, 14, 7)},
             {u"2024/03/05 2:30 PM", At(2024, 3, 5, 14, 30)},
             {u"2024/03/05 12:00:00.250 am", At(2024, 3, 5, 0, 0, 0, 250)},
             {u"1800/01/01 06:00:00", EncodeDate(1800, 1, 1) - EncodeTime(6, 0, 0, 0)},
             {u"10:30", EncodeTime(10, 30, 0, 0)},
         }) {
        // -1 is a sentinel, so a success has to write the value; both checks below catch a value
        // that is off by less than a second.
        TDateTime v = -1;
        EXPECT_TRUE(TryStrToDateTime(c.text, v, stored)) << Text(c.text);
        EXPECT_EQ(SecondsBetween(v, c.expected), 0) << Text(c.text);
        EXPECT_DOUBLE_EQ(v, c.expected) << Text(c.text);
    }
    for (const char16_t* bad :
         {u"2024/02/30 10:00:00", u"2024/03/05 25:00:00", u"2024/03/05 10:00 x", u"2024-03-05", u"",
          u"2024/03/05 13:00 PM", u"abc"}) {
        TDateTime v;
        EXPECT_FALSE(TryStrToDateTime(bad, v, stored)) << Text(bad);
    }
    // What the stored format writes, it reads back, whatever the user's settings.
    TFormatSettings user;
    user.ShortDateFormat = u"dd.mm.yyyy";
    user.DateSeparator = u'.';
    const TDateTime dt = At(1999, 12, 31, 23, 59, 58);
    const String text = FormatDateTime(u"yyyy/mm/dd hh:nn:ss", dt, stored);
    EXPECT_EQ(Text(text), "1999/12/31 23:59:58");
    EXPECT_EQ(SecondsBetween(StrToDateTime(text, stored), dt), 0);
    // The user settings expect '.' between day, month and year, so the stored text does not parse
    // with them.
    EXPECT_THROW(StrToDateTime(text, user), EConvertError);

    // Day-month order and a two-digit year inside the century window.
    TFormatSettings dmy;
    dmy.ShortDateFormat = u"dd/mm/yy";
    EXPECT_EQ(StrToDate(u"05/03/24", dmy), EncodeDate(2024, 3, 5));
    // Caught by hand to check the message, which quotes the input.
    try {
        StrToDate(u"31/02/2024", dmy);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(Text(e.Message()), "'31/02/2024' is not a valid date");
    }
}

} // namespace
} // namespace rtl
