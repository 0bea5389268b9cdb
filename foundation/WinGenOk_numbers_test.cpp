/*
 * Checks integer and real texts under the settings of locale 0x0409, which separate thousands with
 * ",", and locale 0x0407, which use "." and a decimal ",". It also covers the lowest values of
 * both integer sizes and settings with no separator.
 */
#include "foundation/WinGenOk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rtl/locale_format_settings.h"

namespace w = WinGenOk;

namespace {

TEST(WinGenOkNumbers, IntegersWithThousandSeparators) {
    rtl::TFormatSettings us = rtl::LocaleFormatSettings(0x0409);
    rtl::TFormatSettings de = rtl::LocaleFormatSettings(0x0407);
    EXPECT_EQ(w::IntToDecStr(16777217, us), u"16,777,217");
    EXPECT_EQ(w::IntToDecStr(16777217, de), u"16.777.217");
    EXPECT_EQ(w::IntToDecStr(0, us), u"0");
    EXPECT_EQ(w::IntToDecStr(999, us), u"999");
    EXPECT_EQ(w::IntToDecStr(-1000, us), u"-1,000");
    EXPECT_EQ(w::IntToDecStr(std::numeric_limits<int32_t>::min(), us), u"-2,147,483,648");
    // Every digit of a large Int64, which a Double could not hold.
    EXPECT_EQ(w::IntToDecStr(int64_t{9007199254740993}, us), u"9,007,199,254,740,993");
    EXPECT_EQ(w::IntToDecStr(std::numeric_limits<int64_t>::min(), us),
              u"-9,223,372,036,854,775,808");
    rtl::TFormatSettings none = us;
    // A zero separator means none is written.
    none.ThousandSeparator = 0;
    EXPECT_EQ(w::IntToDecStr(1234567, none), u"1234567");
}

TEST(WinGenOkNumbers, RealsWithTwoDecimals) {
    rtl::TFormatSettings us = rtl::LocaleFormatSettings(0x0409);
    rtl::TFormatSettings de = rtl::LocaleFormatSettings(0x0407);
    EXPECT_EQ(w::RealToDecStr(1234567.891, us), u"1,234,567.89");
    EXPECT_EQ(w::RealToDecStr(1234567.891, de), u"1.234.567,89");
    EXPECT_EQ(w::RealToDecStr(-1234.5, us), u"-1,234.50");
    // The pattern has no required integer digit, so 0.5 has no leading 0.
    EXPECT_EQ(w::RealToDecStr(0.5, us), u".50");
    // 2 to the 40th is a power of two, so a float holds it exactly.
    EXPECT_EQ(w::Int64ToSingle(int64_t{1} << 40), 1099511627776.0f);
}

} // namespace
