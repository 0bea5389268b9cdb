/*
 * Tests of the timeline-date routines: conversions between calendar dates, date-times and shifted
 * Julian dates; parsing of typed dates; period steps, edges and middles; and texts built from the
 * basis formats. Most expected timeline dates come from the Timeline helper, so many checks
 * compare one routine against YearMonthDayToJulianAddingConst. Expected Julian dates are
 * date-times plus 2415018.5; for example, 2000-01-01 gives 2451544.5. Tests that change the user's
 * format settings or the global untrustworthy flag put them back before they end.
 */
#include "foundation/JulianDateRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/WinGenOk_state.h"
#include "rtl/dates.h"
#include "rtl/exceptions.h"
#include "rtl/keep_value.h"

namespace jd = JulianDateRoutines;

namespace {

// The timeline date of a real year, month and day, clamped as YearMonthDayToJulianAddingConst
// does; 0.0 when that is no calendar date.
double Timeline(int32_t year, int32_t month, int32_t day) {
    return jd::YearMonthDayToJulianAddingConst({year, month, day});
}

TEST(JulianDates, TimelineDatesShiftTheYear) {
    // 2000-01-01 00:00 is Julian date 2451544.5; its timeline date is that of the year 6500.
    EXPECT_DOUBLE_EQ(rtl::EncodeDate(6500, 1, 1) + 2415018.5, Timeline(2000, 1, 1));
    // The earliest real year, -4499, becomes platform year 1, the first year the calendar holds.
    EXPECT_DOUBLE_EQ(Timeline(-4499, 1, 1), rtl::EncodeDate(1, 1, 1) + 2415018.5);
    // Month and day are clamped; a date that still does not exist is the missing date.
    EXPECT_DOUBLE_EQ(Timeline(2019, 13, 0), Timeline(2019, 12, 1));
    // Day 31 survives clamping, so 31 April reaches the encoder and fails, giving the missing date
    // rather than a clamped one.
    EXPECT_EQ(Timeline(2019, 4, 31), 0.0);
    // 5500 plus 4500 is 10000, past the platform's last year.
    EXPECT_EQ(Timeline(5500, 1, 1), 0.0);
    basic_types::TYearMonthDay unknown = jd::AClearYearMonthDayRec();
    EXPECT_EQ(unknown.year, -4001);
    EXPECT_EQ(unknown.month, 1);
    EXPECT_EQ(unknown.day, 1);
}

TEST(JulianDates, DatesAsUsersTypeThem) {
    // The timeline date of year -4001, which is stored as year 499.
    const double unknown = Timeline(-4001, 1, 1);
    struct Case {
        const char16_t* text;
        double expected;
    };
    // "2019/4/31" has the right form but no such day, so it gives 0.0 rather than the unknown
    // date; two or four fields, or words, count as the wrong form.
    const Case cases[] = {
        {u"1066", Timeline(1066, 7, 1)},
        {u" 1066/10/14 ", Timeline(1066, 10, 14)},
        {u"-500/3/15", Timeline(-500, 3, 15)},
        {u"66", unknown},
        {u"<1066>", unknown},
        {u"<no date found>", unknown},
        {u"1066/10", unknown},
        {u"1066/10/14/1", unknown},
        {u"14 Oct 1066", unknown},
        {u"2019/4/31", 0.0},
    };
    // Each failure message shows the text in UTF-8, so it is clear which case failed.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(jd::UserStrDateAndTimeParsed(c.text), c.expected)
            << rtl::StringToUtf8(c.text);
}

using basic_types::TYearMonthDay;

// Compares all three fields, so two dates that differ in any one field are not the same.
bool Same(const TYearMonthDay& a, const TYearMonthDay& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Year/month/day as text, used in failure messages.
std::string Text(const TYearMonthDay& d) {
    return std::to_string(d.year) + "/" + std::to_string(d.month) + "/" + std::to_string(d.day);
}

// Today's real calendar date, which several routines return for missing or undecodable input.
TYearMonthDay Today() {
    uint16_t y, m, d;
    rtl::DecodeDate(rtl::Date(), y, m, d);
    return {y, m, d};
}

TEST(JulianDates, ConversionsKeepTheCalendarDate) {
    // The cases cover a year before 1, both ends of the real range and a leap day.
    for (const TYearMonthDay& d : {TYearMonthDay{-500, 3, 15}, TYearMonthDay{-4499, 1, 1},
                                   TYearMonthDay{2020, 2, 29}, TYearMonthDay{5499, 12, 31}}) {
        const double t = Timeline(d.year, d.month, d.day);
        EXPECT_TRUE(Same(jd::JulianDateToYearMonthDay(t, true), d)) << Text(d);
        // Keeping the shift reads the stored year, such as 4000 for -500.
        EXPECT_TRUE(
            Same(jd::JulianDateToYearMonthDaySemConvertir(t), {d.year + 4500, d.month, d.day}))
            << Text(d);
    }
    // A date-time keeps its time of day; its timeline date reads back as the same date.
    const rtl::TDateTime noon = rtl::EncodeDate(1994, 6, 15) + 0.5;
    // The fraction 0.5 (noon) passes through unchanged into the timeline date.
    EXPECT_DOUBLE_EQ(jd::DateTimeToJulianAddingConst(noon), Timeline(1994, 6, 15) + 0.5);
    // A platform date of year 5500 would be stored as 10000, so it converts to 0.0.
    EXPECT_EQ(jd::DateTimeToJulianAddingConst(rtl::EncodeDate(5500, 1, 1)), 0.0);
    EXPECT_DOUBLE_EQ(jd::MyJulianDateToDateTime(Timeline(1994, 6, 15) + 0.5, true), noon);
    // Without remove the date-time stays in the shifted year, 1994 + 4500 = 6494.
    EXPECT_DOUBLE_EQ(jd::MyJulianDateToDateTime(Timeline(1994, 6, 15), false),
                     rtl::EncodeDate(6494, 6, 15));
    // Year -500 is stored as 4000; taking 4500 off gives -500, outside 1..9999, so the call
    // raises.
    EXPECT_THROW(jd::MyJulianDateToDateTime(Timeline(-500, 1, 1), true), rtl::EConvertError);
    // 1066 lies within the platform's years, so both the date-time and the calendar date come
    // back.
    const basic_types::TDateTimeYMDrec r = jd::TrueDateOfDate(Timeline(1066, 10, 14));
    EXPECT_DOUBLE_EQ(r.dt, rtl::EncodeDate(1066, 10, 14));
    EXPECT_TRUE(Same(r.ymd, {1066, 10, 14}));
    EXPECT_DOUBLE_EQ(jd::YearMonthDayToJulianDateSemConvertir({2000, 1, 1}), 2451544.5);
    // Month 14 clamps to 12 and day 40 to 31, giving 31 December.
    EXPECT_DOUBLE_EQ(jd::YearMonthDayToJulianDateSemConvertir({2000, 14, 40}), // clamped: 31 Dec
                     rtl::EncodeDate(2000, 12, 31) + 2415018.5);
}

TEST(JulianDates, MissingAndUndecodableDatesGiveToday) {
    // Today comes back whether or not the shift is removed.
    EXPECT_TRUE(Same(jd::JulianDateToYearMonthDay(0.0, true), Today()));
    EXPECT_TRUE(Same(jd::JulianDateToYearMonthDay(0.0, false), Today()));
    EXPECT_EQ(jd::MyJulianDateToDateTime(0.0, true), 0.0);
    EXPECT_DOUBLE_EQ(jd::YearMonthDayToDate({2019, 4, 31}), rtl::Date());
    EXPECT_DOUBLE_EQ(jd::YearMonthDayToDate({2019, 4, 30}), rtl::EncodeDate(2019, 4, 30));
    // Without the shift, year -5 is no platform year, so today's Julian date comes back.
    EXPECT_DOUBLE_EQ(jd::YearMonthDayToJulianDateSemConvertir({-5, 1, 1}), rtl::Date() + 2415018.5);
    // Values below MinDateTime and NaN cannot be decoded, so today comes back and the flag is not
    // checked.
    EXPECT_TRUE(Same(jd::DateToYearMonthDay(rtl::MinDateTime - 10, true), Today()));
    EXPECT_TRUE(Same(jd::DateToYearMonthDay(std::nan(""), true), Today()));
    // Cleared first, so the checks below see only the effect of these calls.
    jd::global_dates_Untrustworthy = false;
    // 6494 less 4500 is 1994, within range, so the flag stays clear.
    EXPECT_TRUE(
        Same(jd::DateToYearMonthDayRemovingConst(rtl::EncodeDate(6494, 6, 15)), {1994, 6, 15}));
    EXPECT_FALSE(jd::global_dates_Untrustworthy);
    // Beyond the largest date-time: still decoded, but flagged.
    const TYearMonthDay beyond = jd::DateToYearMonthDay(rtl::MaxDateTime + 1, false);
    EXPECT_TRUE(jd::global_dates_Untrustworthy);
    EXPECT_TRUE(Same(beyond, {10000, 1, 1}));
    // Cleared again so later tests start with the flag unset.
    jd::global_dates_Untrustworthy = false;
}

TEST(JulianDates, PeriodSteps) {
    using namespace basic_types;
    struct Case {
        TYearMonthDay from;
        TTimeLineDisplayBasis basis;
        TYearMonthDay incremented, rounded_down;
    };
    // Days round down to the previous day, months to the end of the previous month, and years,
    // decades and millennia to 31 December of the year before; hours leave the date unchanged both
    // ways.
    const Case cases[] = {
        {{2020, 12, 31}, tlpb_days, {2021, 1, 1}, {2020, 12, 30}},
        {{2020, 12, 31}, tlpb_months, {2021, 1, 31}, {2020, 11, 30}},
        {{2021, 3, 1}, tlpb_months, {2021, 4, 1}, {2021, 2, 28}},
        {{2021, 3, 1}, tlpb_days, {2021, 3, 2}, {2021, 2, 28}},
        {{2020, 1, 1}, tlpb_days, {2020, 1, 2}, {2019, 12, 31}},
        {{2020, 2, 28}, tlpb_days, {2020, 2, 29}, {2020, 2, 27}},
        {{2020, 1, 1}, tlpb_months, {2020, 2, 1}, {2019, 12, 31}},
        {{2020, 12, 29}, tlpb_weeks, {2021, 1, 5}, {2020, 12, 28}},
        {{1994, 6, 15}, tlpb_decades, {2004, 6, 15}, {1993, 12, 31}},
        {{1994, 6, 15}, tlpb_millennia, {2994, 6, 15}, {1993, 12, 31}},
        {{1994, 6, 15}, tlpb_years, {1995, 6, 15}, {1993, 12, 31}},
        {{1994, 6, 15}, tlpb_hours, {1994, 6, 15}, {1994, 6, 15}},
        // Before year 1 the same calendar carries on.
        {{-500, 2, 28}, tlpb_days, {-500, 3, 1}, {-500, 2, 27}},
        {{-400, 2, 28}, tlpb_days, {-400, 2, 29}, {-400, 2, 27}},
        {{-500, 12, 29}, tlpb_weeks, {-499, 1, 5}, {-500, 12, 28}},
        {{-500, 1, 1}, tlpb_months, {-500, 2, 1}, {-501, 12, 31}},
        // A step into a shorter month takes its last day.
        {{2021, 1, 31}, tlpb_months, {2021, 2, 28}, {2020, 12, 31}},
        {{2020, 1, 31}, tlpb_months, {2020, 2, 29}, {2019, 12, 31}},
        {{2020, 2, 29}, tlpb_years, {2021, 2, 28}, {2019, 12, 31}},
        {{2020, 2, 29}, tlpb_decades, {2030, 2, 28}, {2019, 12, 31}},
        {{2020, 2, 29}, tlpb_centuries, {2120, 2, 29}, {2019, 12, 31}},
    };
    // On failure the message shows the date actually produced, not just the mismatch.
    for (const Case& c : cases) {
        EXPECT_TRUE(Same(jd::IncrementedYMD(c.from, c.basis), c.incremented))
            << Text(c.from) << " basis " << int(c.basis) << " -> "
            << Text(jd::IncrementedYMD(c.from, c.basis));
        EXPECT_TRUE(Same(jd::RoundedDownYMD(c.from, c.basis), c.rounded_down))
            << Text(c.from) << " basis " << int(c.basis) << " -> "
            << Text(jd::RoundedDownYMD(c.from, c.basis));
    }
    // The multi-year bases give their length in years, and weeks give 1.
    EXPECT_EQ(jd::PlotMultiplicand(tlpb_millennia), 1000);
    EXPECT_EQ(jd::PlotMultiplicand(tlpb_centuries), 100);
    EXPECT_EQ(jd::PlotMultiplicand(tlpb_decades), 10);
    EXPECT_EQ(jd::PlotMultiplicand(tlpb_weeks), 1);
}

TEST(JulianDates, EdgesOfPeriods) {
    using namespace basic_types;
    // The fraction of a day at 23:59:59.999; a date plus this is the period's last moment.
    const double last = rtl::EncodeTime(23, 59, 59, 999);
    // 06:00 on Tuesday, 31 December 2019.
    const rtl::TDateTime dt = rtl::EncodeDate(2019, 12, 31) + 0.25; // a Tuesday
    struct Case {
        TTimeLineDisplayBasis basis;
        rtl::TDateTime start, finish;
    };
    // For millennia, centuries and decades both edges lie in the first year of the period (2000 or
    // 2010), from its 1 January to its 31 December.
    const Case cases[] = {
        {tlpb_millennia, rtl::EncodeDate(2000, 1, 1), rtl::EncodeDate(2000, 12, 31) + last},
        {tlpb_centuries, rtl::EncodeDate(2000, 1, 1), rtl::EncodeDate(2000, 12, 31) + last},
        {tlpb_decades, rtl::EncodeDate(2010, 1, 1), rtl::EncodeDate(2010, 12, 31) + last},
        {tlpb_years, rtl::EncodeDate(2019, 1, 1), rtl::EncodeDate(2019, 12, 31) + last},
        {tlpb_months, rtl::EncodeDate(2019, 12, 1), rtl::EncodeDate(2019, 12, 31) + last},
        // Its ISO week runs from Monday 30 December to Sunday 5 January.
        {tlpb_weeks, rtl::EncodeDate(2019, 12, 30), rtl::EncodeDate(2020, 1, 5) + last},
        {tlpb_days, rtl::EncodeDate(2019, 12, 31), rtl::EncodeDate(2019, 12, 31) + last},
        {tlpb_hours, dt, dt},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(jd::EdgeOfPeriod(dt, c.basis, jd::t_starting), c.start) << int(c.basis);
        EXPECT_DOUBLE_EQ(jd::EdgeOfPeriod(dt, c.basis, jd::t_finishing), c.finish) << int(c.basis);
    }
    // Friday 1 January 2021 lies in the week from Monday 28 December 2020.
    EXPECT_DOUBLE_EQ(jd::EdgeOfPeriod(rtl::EncodeDate(2021, 1, 1), tlpb_weeks, jd::t_starting),
                     rtl::EncodeDate(2020, 12, 28));
    // A day before 1899-12-30 ends at its last moment too.
    const rtl::TDateTime old = rtl::EncodeDate(1066, 10, 14);
    // Before 1899-12-30 date-times are negative and the time of day is taken off, so noon is old -
    // 0.5 and the day's last moment is old - last.
    EXPECT_DOUBLE_EQ(jd::EdgeOfPeriod(old + (-0.5), tlpb_days, jd::t_finishing), old - last);
    // The millennium of a year below 1000 would be year 0: dt stays.
    const rtl::TDateTime early = rtl::EncodeDate(500, 6, 1);
    EXPECT_DOUBLE_EQ(jd::EdgeOfPeriod(early, tlpb_millennia, jd::t_starting), early);
}

TEST(JulianDates, AllPeriodsAndTheirMiddles) {
    using namespace basic_types;
    // The stale first entry shows that the call replaces what the array held.
    jd::TYearMonthDayArray dates{{1, 1, 1}};
    // d1 and d2 are shifted date-times (1994 and 2016 plus 4500), and the starts come back
    // unshifted; 2024 falls after d2.
    jd::ComputedAllPeriodsTrue(tlpb_decades, rtl::EncodeDate(6494, 6, 15),
                               rtl::EncodeDate(6516, 1, 1), dates);
    ASSERT_EQ(dates.size(), 3u);
    EXPECT_TRUE(Same(dates[0], {1994, 6, 15}));
    EXPECT_TRUE(Same(dates[1], {2004, 6, 15}));
    EXPECT_TRUE(Same(dates[2], {2014, 6, 15}));
    // The last day counts when it is a period start itself.
    jd::ComputedAllPeriodsTrue(tlpb_days, rtl::EncodeDate(6520, 2, 28), rtl::EncodeDate(6520, 3, 1),
                               dates);
    ASSERT_EQ(dates.size(), 3u);
    EXPECT_TRUE(Same(dates[2], {2020, 3, 1}));
    // A basis without periods yields only the start date.
    jd::ComputedAllPeriodsTrue(tlpb_hours, rtl::EncodeDate(6520, 2, 28),
                               rtl::EncodeDate(6521, 3, 1), dates);
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_TRUE(Same(dates[0], {2020, 2, 28}));

    // 1 and 31 March are 30 days apart, so the middle is 1 + 15 = 16 March.
    EXPECT_TRUE(Same(jd::MiddleOfTwoYMDs({2020, 3, 1}, {2020, 3, 31}), {2020, 3, 16}));
    EXPECT_TRUE(Same(jd::MiddleOfTwoYMDs({-500, 1, 1}, {-500, 1, 11}), {-500, 1, 6}));
    EXPECT_DOUBLE_EQ(jd::MiddleOfTwoDates(10.0, 13.0), 11.5);
    // Index 7, count 9 and d2 of 0.0 do not affect this result: the start is d1 unshifted, the end
    // is one month later, and the middle lies between.
    const jd::TDatePeriodDetailsRec p =
        jd::DatePeriodDetails(7, 9, Timeline(2020, 3, 1), 0.0, tlpb_months);
    EXPECT_TRUE(Same(p.period_start, {2020, 3, 1}));
    EXPECT_TRUE(Same(p.period_end, {2020, 4, 1}));
    EXPECT_TRUE(Same(p.period_mid, {2020, 3, 16}));

    EXPECT_TRUE(jd::YearMonthDayWithin({2000, 5, 10}, {1990, 1, 1}, {2010, 12, 31}));
    // Field by field: May 1995 is within 1990/6/1 .. 2000/1/1 as a date, not field by field.
    EXPECT_FALSE(jd::YearMonthDayWithin({1995, 5, 10}, {1990, 6, 1}, {2000, 1, 1}));

    // The values are swapped in place through the references.
    rtl::TDateTime a = 1, b = 2;
    jd::ExchangeTwoDateTimes(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(JulianDates, MonthlyPeriodsFromTheEndOfAMonth) {
    using namespace basic_types;
    // The default settings supply English month names and are restored when settings goes out of
    // scope.
    const rtl::TKeepValue<rtl::TFormatSettings> settings(WinGenOk::UserDefaultFormatSettings(),
                                                         rtl::DefaultFormatSettings());
    jd::TYearMonthDayArray dates;
    // Both dates are shifted date-times for 2021, January 31 to May 31.
    jd::ComputedAllPeriodsTrue(tlpb_months, rtl::EncodeDate(6521, 1, 31),
                               rtl::EncodeDate(6521, 5, 31), dates);
    // Each start steps from the one before: after February the day stays at 28.
    const TYearMonthDay starts[] = {
        {2021, 1, 31}, {2021, 2, 28}, {2021, 3, 28}, {2021, 4, 28}, {2021, 5, 28}};
    ASSERT_EQ(dates.size(), 5u);
    const char16_t* const months[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May"};
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(Same(dates[i], starts[i])) << Text(dates[i]);
        // The abbreviated text for the months basis is the month's short name.
        EXPECT_EQ(jd::JulianDateStrFromTimelineData(i, dates, tlpb_months, true), months[i]);
        const double start = jd::YearMonthDayToJulianAddingConst(dates[i]);
        ASSERT_NE(start, 0.0) << Text(dates[i]);
        // Each period ends one month after its start, so the last one, from 28 May, ends on 28
        // June.
        const jd::TDatePeriodDetailsRec p = jd::DatePeriodDetails(i, 5, start, 0.0, tlpb_months);
        const TYearMonthDay end = i < 4 ? starts[i + 1] : TYearMonthDay{2021, 6, 28};
        EXPECT_TRUE(Same(p.period_end, end)) << Text(p.period_end);
        // Halfway between the period's own ends.
        EXPECT_EQ(p.period_mid.year, 2021);
        // A start after the 14th puts the middle in the next month; for example, 28 February to 28
        // March has its middle on 14 March.
        EXPECT_EQ(p.period_mid.month, dates[i].month + (dates[i].day > 14 ? 1 : 0));
    }
    const jd::TDatePeriodDetailsRec first =
        jd::DatePeriodDetails(0, 5, Timeline(2021, 1, 31), 0.0, tlpb_months);
    EXPECT_TRUE(Same(first.period_mid, {2021, 2, 14}));
    const jd::TDatePeriodDetailsRec leap =
        jd::DatePeriodDetails(0, 1, Timeline(2020, 2, 29), 0.0, tlpb_years);
    // One year after 29 February 2020 clamps to 28 February, and the middle falls on 29 August.
    EXPECT_TRUE(Same(leap.period_end, {2021, 2, 28}));
    EXPECT_TRUE(Same(leap.period_mid, {2020, 8, 29}));
}

TEST(JulianDates, TextsOfDates) {
    using namespace basic_types;
    // The default settings (English names) with other separators, put back afterwards.
    const rtl::TKeepValue<rtl::TFormatSettings> settings(WinGenOk::UserDefaultFormatSettings(),
                                                         rtl::DefaultFormatSettings());
    // With these separators the texts below show that the user's separators, not the format's, are
    // used.
    WinGenOk::UserDefaultFormatSettings().DateSeparator = u'.';
    WinGenOk::UserDefaultFormatSettings().TimeSeparator = u'-';
    struct Case {
        TYearMonthDay date;
        TTimeLineDisplayBasis basis;
        const char16_t *full, *abbreviated;
    };
    const Case cases[] = {
        {{-500, 3, 15}, tlpb_days, u"-0500.03.15", u"??"},
        {{2019, 2, 29}, tlpb_days, u"2019.02.29", u"??"},
        {{2020, 3, 15}, tlpb_days, u"2020.03.15", u"15"},
        {{2020, 3, 15}, tlpb_millennia, u"2020", u"2020"},
        {{2020, 3, 15}, tlpb_years, u"2020", u"20"},
        {{2020, 3, 15}, tlpb_months, u"2020.03", u"Mar"},
        {{2020, 3, 15}, tlpb_weeks, u"2020.03.15", u"w"},
        {{2020, 3, 15}, tlpb_hours, u"2020.03.15 00", u"0"},
        {{2020, 3, 15}, tlpb_custom, u"2020.03.15 00-00", u"20.03.15 00-00"},
        {{20, 3, 15}, tlpb_days, u"0020.03.15", u"15"},
        // No format: the year alone, and the default form ("c") of the abbreviated text.
        {{2020, 3, 15}, tlpb_unknown, u"2020", u"03.15.2020"},
        {{2020, 4, 31}, tlpb_days, u"??", u"??"},
        {{2020, 13, 1}, tlpb_days, u"??", u"??"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jd::YearMonthDayAsString(c.date, c.basis), c.full) << Text(c.date);
        EXPECT_EQ(jd::AbbreviatedYearMonthDayAsString(c.date, c.basis), c.abbreviated)
            << Text(c.date);
    }
    EXPECT_EQ(jd::TimeLineBasisFormatString(tlpb_hours), u"yyyy/mm/dd hh");
    EXPECT_EQ(jd::TimeLineBasisFormatString(tlpb_unknown), u"");

    EXPECT_EQ(jd::JulianToStringRemovingConst(Timeline(-4001, 1, 1), tlpb_days, false), u"??");
    EXPECT_EQ(jd::JulianToStringRemovingConst(Timeline(-4001, 1, 1), tlpb_days, true), u"??");
    EXPECT_EQ(jd::JulianToStringRemovingConst(Timeline(1066, 10, 14), tlpb_days, false),
              u"1066.10.14");
    EXPECT_EQ(jd::JulianToStringRemovingConst(Timeline(1066, 10, 14), tlpb_months, true), u"Oct");

    // The middle of the period that starts at each date.
    const jd::TYearMonthDayArray dates{{2020, 3, 1}, {2020, 4, 1}};
    EXPECT_EQ(jd::JulianDateStrFromTimelineData(0, dates, tlpb_months, false), u"2020.03");
    EXPECT_EQ(jd::JulianDateStrFromTimelineData(1, dates, tlpb_days, false), u"2020.04.01");
    // The middle of the week from 1 March is 1 + 3.5 days, which prints as 4 March.
    EXPECT_EQ(jd::JulianDateStrFromTimelineData(0, dates, tlpb_weeks, false), u"2020.03.04");
    EXPECT_EQ(jd::JulianDateStrFromTimelineData(2, dates, tlpb_months, false), u"??");
    EXPECT_EQ(jd::JulianDateStrFromTimelineData(-1, dates, tlpb_months, false), u"??");
}

TEST(JulianDates, DateFieldsByFormatLetters) {
    const basic_types::TYrMmDyHrMn rec{2024, 5, 7, 9, 3};
    struct Case {
        const char16_t *format, *text;
    };
    // A run's length sets the least number of digits, so "yy" still gives 2024 in full; runs of 1
    // or 3 "y" and of 3 "d" give no text, and other characters are copied.
    const Case cases[] = {
        {u"yyyy/mm/dd hh:nn", u"2024/05/07 09:03"},
        {u"yy-m-d h.n", u"2024-5-7 9.3"},
        {u"y yyy ddd", u"  "},
        {u"[dd]", u"[07]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jd::StringFromTYrMmDyHrMn(rec, c.format), c.text) << rtl::StringToUtf8(c.format);
    EXPECT_EQ(jd::StringFromTYrMmDyHrMn({7, 1, 1, 0, 0}, u"yy yyyy"), u"07 0007");

    auto check = [](const char16_t* s, const char16_t* format,
                    const basic_types::TYrMmDyHrMn& want) {
        const basic_types::TYrMmDyHrMn r = jd::DatefromUsersString(s, format);
        EXPECT_EQ(r.year, want.year) << rtl::StringToUtf8(s);
        EXPECT_EQ(r.month, want.month) << rtl::StringToUtf8(s);
        EXPECT_EQ(r.day, want.day) << rtl::StringToUtf8(s);
        EXPECT_EQ(r.hour, want.hour) << rtl::StringToUtf8(s);
        EXPECT_EQ(r.minute, want.minute) << rtl::StringToUtf8(s);
    };
    // "24" under "yy" reads back as 2024; day, absent from the format, takes 1, and hour and
    // minute take 0.
    check(u"24/05", u"yy/mm", {2024, 5, 1, 0, 0});
    // The text has 4 characters and the format 5, so every field is zero.
    check(u"24/5", u"yy/mm", {0, 0, 0, 0, 0});
    // Hour 25 clamps to 23 and minute 70 to 59.
    check(u"1066/10/14 25:70", u"yyyy/mm/dd hh:nn", {1066, 10, 14, 23, 59});
    // Text that is no number, and a year run of 3, clamp to the lower bounds.
    check(u"xx/ab/123", u"mm/dd/yyy", {0, 1, 1, 0, 0});
}

} // namespace
