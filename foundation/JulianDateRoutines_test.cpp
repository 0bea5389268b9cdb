#include "foundation/JulianDateRoutines.h"

#include <gtest/gtest.h>

#include "rtl/dates.h"

namespace jd = JulianDateRoutines;

namespace {

double Timeline(int32_t year, int32_t month, int32_t day) {
    return jd::YearMonthDayToJulianAddingConst({year, month, day});
}

TEST(JulianDates, TimelineDatesShiftTheYear) {
    // 2000-01-01 00:00 is Julian date 2451544.5; its timeline date is that of the year 6500.
    EXPECT_DOUBLE_EQ(rtl::EncodeDate(6500, 1, 1) + 2415018.5, Timeline(2000, 1, 1));
    EXPECT_DOUBLE_EQ(Timeline(-4499, 1, 1), rtl::EncodeDate(1, 1, 1) + 2415018.5);
    // Month and day are clamped; a date that still does not exist is the missing date.
    EXPECT_DOUBLE_EQ(Timeline(2019, 13, 0), Timeline(2019, 12, 1));
    EXPECT_EQ(Timeline(2019, 4, 31), 0.0);
    EXPECT_EQ(Timeline(5500, 1, 1), 0.0);
    basic_types::TYearMonthDay unknown = jd::AClearYearMonthDayRec();
    EXPECT_EQ(unknown.year, -4001);
    EXPECT_EQ(unknown.month, 1);
    EXPECT_EQ(unknown.day, 1);
}

TEST(JulianDates, DatesAsUsersTypeThem) {
    const double unknown = Timeline(-4001, 1, 1);
    struct Case {
        const char16_t* text;
        double expected;
    };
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
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(jd::UserStrDateAndTimeParsed(c.text), c.expected)
            << rtl::StringToUtf8(c.text);
}

} // namespace
