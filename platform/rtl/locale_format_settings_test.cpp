/*
 * Checks LocaleFormatSettings for two LCIDs, held as us and de after the conventions the test
 * expects: separators, currency, month and day names. It also checks that the converted date and
 * time formats print through FormatDateTime in those conventions. An LCID the lookup does not know
 * must give the default short date format.
 */
#include "rtl/locale_format_settings.h"

#include <gtest/gtest.h>

#include "rtl/dates.h"
#include "rtl/numbers.h"

namespace {

TEST(LocaleFormatSettings, SeparatorsAndFormatsOfLocales) {
    rtl::TFormatSettings us = rtl::LocaleFormatSettings(0x0409);
    EXPECT_EQ(us.DecimalSeparator, u'.');
    EXPECT_EQ(us.ThousandSeparator, u',');
    EXPECT_EQ(us.DateSeparator, u'/');
    EXPECT_EQ(us.CurrencyString, u"$");
    EXPECT_EQ(us.LongMonthNames[0], u"January");
    EXPECT_EQ(us.ShortDayNames[0], u"Sun");

    rtl::TFormatSettings de = rtl::LocaleFormatSettings(0x0407);
    EXPECT_EQ(de.DecimalSeparator, u',');
    EXPECT_EQ(de.ThousandSeparator, u'.');
    EXPECT_EQ(de.DateSeparator, u'.');
    EXPECT_EQ(de.ListSeparator, u';');
    EXPECT_EQ(de.LongMonthNames[2], u"März");
    EXPECT_EQ(de.LongDayNames[1], u"Montag");

    // The formats work with FormatDateTime: day, month and year in the locale's order.
    rtl::TDateTime d = rtl::EncodeDate(2024, 3, 7);
    // The result "7.3.2024" shows that the '/' put in by Converted is written as de's '.'
    // DateSeparator.
    EXPECT_EQ(rtl::FormatDateTime(de.ShortDateFormat, d, de), u"7.3.2024");
    EXPECT_EQ(rtl::FormatDateTime(us.ShortDateFormat, d, us), u"3/7/2024");
    EXPECT_EQ(rtl::FormatDateTime(us.LongDateFormat, d, us), u"Thursday, March 7, 2024");
    rtl::TDateTime t = rtl::EncodeTime(15, 4, 5, 0);
    EXPECT_EQ(rtl::FormatDateTime(de.LongTimeFormat, t, de), u"15:04:05");
    // The 12-hour output with PM comes from the AMPM marker in the converted us time format.
    EXPECT_EQ(rtl::FormatDateTime(us.LongTimeFormat, t, us), u"3:04:05 PM");

    EXPECT_EQ(rtl::LocaleFormatSettings(0x7FFF0).ShortDateFormat,
              rtl::DefaultFormatSettings().ShortDateFormat);
}

} // namespace
