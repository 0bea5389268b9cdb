/*
 * Checks the number-text and rounding routines with table-driven gtest cases. Each test loops over
 * an array of inputs and expected results and tags any failure with the input. Most float calls
 * pass a settings record, either default-constructed or from CommaDecimalSettings. Calls without
 * one read the user defaults and expect '.' as their decimal separator.
 */
#include "rtl/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "rtl/exceptions.h"

namespace {

using rtl::String;

// gtest streams narrow strings, so UTF-16 texts are turned into UTF-8 for failure messages.
std::string U8(const String& s) {
    return rtl::StringToUtf8(s);
}

// Swaps the default separators so a test shows which one a routine reads; the other fields keep
// their default values.
rtl::TFormatSettings CommaDecimalSettings() {
    rtl::TFormatSettings fs;
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u'.';
    return fs;
}

TEST(IntegerTexts, IntToStrAndIntToHex) {
    EXPECT_EQ(rtl::IntToStr(INT32_MIN), u"-2147483648");
    EXPECT_EQ(rtl::IntToStr(INT64_MIN), u"-9223372036854775808");
    EXPECT_EQ(rtl::IntToStr(uint32_t{4294967295u}), u"4294967295");
    EXPECT_EQ(rtl::IntToHex(255, 4), u"00FF");
    EXPECT_EQ(rtl::IntToHex(0xABC, 1), u"ABC") << "digits is a minimum";
    EXPECT_EQ(rtl::IntToHex(0, 0), u"0");
    // The result covers all the value's bits: -1 gives eight digits as an Int32 and sixteen as an
    // Int64, though only 2 are asked for.
    EXPECT_EQ(rtl::IntToHex(-1, 2), u"FFFFFFFF");
    EXPECT_EQ(rtl::IntToHex(int64_t{-1}, 2), u"FFFFFFFFFFFFFFFF");
}

TEST(IntegerTexts, TryStrToIntAcceptsThePlatformForms) {
    struct Case {
        const char16_t* text;
        int32_t value;
    };
    const Case good[] = {
        {u"$41", 65},
        {u"  12", 12},
        {u"+7", 7},
        {u"-7", -7},
        {u"0x1F", 31},
        {u"0X1f", 31},
        {u"x10", 16},
        {u"-$10", -16},
        {u"007", 7},
        {u"2147483647", INT32_MAX},
        {u"-2147483648", INT32_MIN},
        {u"$FFFFFFFF", -1},
        {u"$7FFFFFFF", INT32_MAX},
    };
    for (const Case& c : good) {
        // Preset to a value no case expects, so a call that reports success but stores nothing
        // fails the EXPECT_EQ.
        int32_t v = 12345;
        EXPECT_TRUE(rtl::TryStrToInt(c.text, v)) << U8(c.text);
        EXPECT_EQ(v, c.value) << U8(c.text);
    }
    // Rejected: text that is empty or only blanks, a trailing blank, a leading tab, a prefix or
    // sign with no digits, and decimals one past either Int32 end. Also rejected are hex needing
    // 33 bits, a blank after the sign and thousands separators.
    const char16_t* bad[] = {u"",     u" ",          u"12 ",         u"1.0",        u"$",
                             u"-",    u"+",          u"0x",          u"1e3",        u"12a",
                             u"\t12", u"2147483648", u"-2147483649", u"$100000000", u"- 1",
                             u"$G",   u"1,000"};
    for (const char16_t* text : bad) {
        int32_t v = 0;
        EXPECT_FALSE(rtl::TryStrToInt(text, v)) << U8(text);
    }
}

TEST(IntegerTexts, Int64RangeAndErrors) {
    int64_t v = 0;
    EXPECT_TRUE(rtl::TryStrToInt64(u"9223372036854775807", v));
    EXPECT_EQ(v, INT64_MAX);
    EXPECT_TRUE(rtl::TryStrToInt64(u"-9223372036854775808", v));
    EXPECT_EQ(v, INT64_MIN);
    // Hex may use all 64 bits, so sixteen F digits read as -1, while the decimal one past
    // INT64_MAX fails.
    EXPECT_TRUE(rtl::TryStrToInt64(u"$FFFFFFFFFFFFFFFF", v));
    EXPECT_EQ(v, -1);
    EXPECT_FALSE(rtl::TryStrToInt64(u"9223372036854775808", v));
    EXPECT_EQ(rtl::StrToInt64(u"4294967296"), int64_t{4294967296});

    EXPECT_EQ(rtl::StrToInt(u" -12"), -12);
    EXPECT_EQ(rtl::StrToIntDef(u"12x", -1), -1);
    EXPECT_EQ(rtl::StrToIntDef(u"$ff", -1), 255);
    try {
        rtl::StrToInt(u"abc");
        FAIL() << "no exception";
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(e.Message(), u"'abc' is not a valid integer value");
    }
    EXPECT_THROW(rtl::StrToInt64(u""), rtl::EConvertError);
}

TEST(Rounding, RoundTakesHalvesToEven) {
    struct Case {
        double x;
        int64_t expected;
    };
    // 0.49999999999999994 is the largest double below 0.5; adding 0.5 to it gives 1.0 in double
    // arithmetic, yet Round must give 0. 4503599627370497.0 is already a whole number and must
    // come back unchanged.
    const Case cases[] = {{0.5, 0},
                          {1.5, 2},
                          {2.5, 2},
                          {3.5, 4},
                          {-0.5, 0},
                          {-1.5, -2},
                          {-2.5, -2},
                          {2.6, 3},
                          {-2.6, -3},
                          {0.49999999999999994, 0},
                          {4503599627370497.0, 4503599627370497},
                          {-0.0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(rtl::Round(c.x), c.expected) << c.x;
    }
    // 1e19 exceeds INT64_MAX (about 9.22e18), while -9223372036854775808.0 is exactly INT64_MIN
    // and still converts.
    EXPECT_THROW(rtl::Round(std::nan("")), rtl::EInvalidOp);
    EXPECT_THROW(rtl::Round(1e19), rtl::EInvalidOp);
    EXPECT_THROW(rtl::Round(-std::numeric_limits<double>::infinity()), rtl::EInvalidOp);
    EXPECT_EQ(rtl::Round(-9223372036854775808.0), INT64_MIN);
}

TEST(Rounding, TruncAndFrac) {
    EXPECT_EQ(rtl::Trunc(2.7), 2);
    EXPECT_EQ(rtl::Trunc(-2.7), -2);
    EXPECT_THROW(rtl::Trunc(9.3e18), rtl::EInvalidOp);
    EXPECT_DOUBLE_EQ(rtl::Frac(2.25), 0.25);
    // Frac keeps the sign: -2.5 less its integer part -2 is -0.5.
    EXPECT_DOUBLE_EQ(rtl::Frac(-2.5), -0.5);
    EXPECT_DOUBLE_EQ(rtl::Frac(3.0), 0.0);
}

TEST(FloatTexts, FloatToStrGeneralThresholds) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x;
        const char16_t* expected;
    };
    // 123456789012345 has 15 integer digits and stays fixed, while 1e15 has 16 and turns
    // scientific. 999999999999999.5 rounds at 15 digits to 1000000000000000, so it also gives
    // 1E15. Only 15 significant digits are kept: the error in 0.1 + 0.2 falls beyond them, but the
    // error in the widened 0.1f does not.
    const Case cases[] = {
        {0.0, u"0"},
        {-0.0, u"0"},
        {100.0, u"100"},
        {-1.5, u"-1.5"},
        {1e14, u"100000000000000"},
        {123456789012345.0, u"123456789012345"},
        {1e15, u"1E15"},
        {1234567890123456.0, u"1.23456789012346E15"},
        {0.0001, u"0.0001"},
        {0.00012345, u"0.00012345"},
        {0.00001, u"1E-5"},
        {0.000015, u"1.5E-5"},
        {-1.5e-7, u"-1.5E-7"},
        {1e300, u"1E300"},
        {0.1 + 0.2, u"0.3"},
        {1.0 / 3.0, u"0.333333333333333"},
        {2.0 / 3.0, u"0.666666666666667"},
        {999999999999999.5, u"1E15"},
        {static_cast<double>(0.1f), u"0.100000001490116"},
        {std::nan(""), u"NAN"},
        {inf, u"INF"},
        {-inf, u"-INF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rtl::FloatToStr(c.x), c.expected) << c.x;
    }
    EXPECT_EQ(rtl::FloatToStr(1.5e-7, CommaDecimalSettings()), u"1,5E-7");
    EXPECT_EQ(rtl::FloatToStr(-2.25, CommaDecimalSettings()), u"-2,25");
}

TEST(FloatTexts, FloatToStrFFormats) {
    // Default-constructed; the expected texts rely on its '.' decimal and ',' thousands separators
    // and on its currency placement.
    rtl::TFormatSettings fs;
    struct Case {
        double x;
        rtl::TFloatFormat format;
        int32_t precision, digits;
        const char16_t* expected;
    };
    // -0.001 rounds to zero and loses its sign. 1e20 has 21 integer digits, more than precision
    // 15, so ffFixed falls back to the general form. In ffGeneral, digits 2 gives 1.23E05, with
    // two exponent digits and no '+'.
    const Case cases[] = {
        {1234.5, rtl::ffFixed, 15, 2, u"1234.50"},
        {1234.5, rtl::ffNumber, 15, 2, u"1,234.50"},
        {1234567.891, rtl::ffNumber, 15, 0, u"1,234,568"},
        {-999.999, rtl::ffNumber, 15, 2, u"-1,000.00"},
        {0.125, rtl::ffFixed, 15, 2, u"0.13"},
        {2.5, rtl::ffFixed, 15, 0, u"3"},
        // Rounding that carries into a new leading digit.
        {9.5, rtl::ffFixed, 15, 0, u"10"},
        {0.6, rtl::ffFixed, 15, 0, u"1"},
        {0.4, rtl::ffFixed, 15, 0, u"0"},
        {0.0005, rtl::ffFixed, 15, 3, u"0.001"},
        {99.99, rtl::ffFixed, 15, 1, u"100.0"},
        {9.99, rtl::ffExponent, 2, 0, u"1.0E+1"},
        {-0.001, rtl::ffFixed, 15, 2, u"0.00"},
        {0.05, rtl::ffFixed, 15, 3, u"0.050"},
        {1e20, rtl::ffFixed, 15, 2, u"1E20"},
        {1234.5, rtl::ffExponent, 4, 2, u"1.235E+03"},
        {-0.00012, rtl::ffExponent, 3, 0, u"-1.20E-4"},
        {0.0, rtl::ffExponent, 3, 2, u"0.00E+00"},
        {0.125, rtl::ffGeneral, 2, 0, u"0.13"},
        {123456.0, rtl::ffGeneral, 3, 2, u"1.23E05"},
        {1234.5, rtl::ffCurrency, 15, 2, u"$1,234.50"},
        {-1234.5, rtl::ffCurrency, 15, 2, u"($1,234.50)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rtl::FloatToStrF(c.x, c.format, c.precision, c.digits, fs), c.expected)
            << c.x << " format " << int(c.format);
    }
    // A one-character CurrencyString. With these two codes the expectations put it after the
    // number with a blank, and put the minus before the number.
    fs.CurrencyString.assign(1, u'\u20AC');
    fs.CurrencyFormat = 3;
    fs.NegCurrFormat = 8;
    EXPECT_EQ(rtl::FloatToStrF(1234.5, rtl::ffCurrency, 15, 2, fs), u"1,234.50 \u20AC");
    EXPECT_EQ(rtl::FloatToStrF(-1.0, rtl::ffCurrency, 15, 0, fs), u"-1 \u20AC");
    EXPECT_EQ(rtl::FloatToStrF(1234.5, rtl::ffNumber, 15, 1, CommaDecimalSettings()), u"1.234,5");
}

TEST(FloatTexts, FormatFloatPictures) {
    struct Case {
        const char16_t* format;
        double x;
        const char16_t* expected;
    };
    // "###0,." asks for separators, and its bare '.' shows nothing because no decimals follow.
    // "#.##" writes nothing for 0, and "00" puts the surplus digits of 12345 in its first place.
    // With no zero section, -0.001 rounds to zero and is written by the first section without a
    // minus. An empty third section also falls back to the first. In "##0.0E+0" the three integer
    // places take three digits, so 1234 becomes 123.4E+1.
    const Case cases[] = {
        // Thousands and decimals.
        {u"#,##0.00", 1234567.891, u"1,234,567.89"},
        {u"#,##0", 999.5, u"1,000"},
        {u"#,##0", 0.0, u"0"},
        {u"###0,.", 1234.5, u"1,235"},
        {u"###0,.00", 1234.5, u"1,234.50"},
        {u"####,.00", 0.5, u".50"},
        {u"#,##0.00", 12.0, u"12.00"},
        {u"0,000", 1.0, u"0,001"},
        // Optional and required places.
        {u"#.##", 0.5, u".5"},
        {u"#.##", 0.0, u""},
        {u"0.##", 1.0, u"1"},
        {u"0.0#", 1.0, u"1.0"},
        {u"0000", 12.0, u"0012"},
        {u"00", 12345.0, u"12345"},
        {u"00-00", 1234.0, u"12-34"},
        {u"0.0", 1.25, u"1.3"},
        {u"0", -2.5, u"-3"},
        {u"0", 0.6, u"1"},
        {u"#,##0", 999999.9, u"1,000,000"},
        // Literals.
        {u"'#'0", 5.0, u"#5"},
        {u"\"x;y\"0.0", 1.25, u"x;y1.3"},
        {u"$#,##0.00", -5.0, u"-$5.00"},
        {u"0.0 %", 12.5, u"12.5 %"},
        // Sections.
        {u"0.00;(0.00)", -1.5, u"(1.50)"},
        {u"0.00;(0.00)", 1.5, u"1.50"},
        {u"0.00;(0.00);zero", 0.0, u"zero"},
        {u"0.00;(0.00);zero", -0.001, u"zero"},
        {u"0.00;(0.00);zero", 0.001, u"zero"},
        {u"0.00;;zero", -1.5, u"-1.50"},
        {u"0.00;(0.00)", -0.001, u"0.00"},
        {u"0.00", -0.001, u"0.00"},
        {u"0.00;(0.00);", 0.0, u"0.00"},
        // Scientific.
        {u"0.00E+00", 1234.5, u"1.23E+03"},
        {u"0.00E-00", 1234.5, u"1.23E03"},
        {u"0.0E+0", 0.000123, u"1.2E-4"},
        {u"0.0e-0", 0.000123, u"1.2e-4"},
        {u"0.00E+00", 0.0, u"0.00E+00"},
        {u"##0.0E+0", 1234.0, u"123.4E+1"},
        {u"0.##E+00", 1.0, u"1E+00"},
        // Empty picture, non-finite values.
        {u"", 1.5, u"1.5"},
        {u"0.00", std::numeric_limits<double>::infinity(), u"INF"},
    };
    rtl::TFormatSettings fs;
    for (const Case& c : cases) {
        EXPECT_EQ(rtl::FormatFloat(c.format, c.x, fs), c.expected)
            << U8(c.format) << " with " << c.x;
    }
    // The picture keeps ',' and '.', and the settings choose the characters written for them.
    EXPECT_EQ(rtl::FormatFloat(u"#,##0.00", 1234.5, CommaDecimalSettings()), u"1.234,50");
}

TEST(FloatTexts, TryStrToFloatWithCommaDecimalSeparator) {
    const rtl::TFormatSettings fs = CommaDecimalSettings();
    struct Case {
        const char16_t* text;
        double value;
    };
    // 1e-400 underflows to 0 and is accepted, whereas 1e400 leaves the Double range and fails.
    const Case good[] = {{u"1,5", 1.5},    {u" -2,25e1 ", -22.5}, {u",5", 0.5},     {u"5,", 5.0},
                         {u"+3", 3.0},     {u"1E-2", 0.01},       {u"1e+2", 100.0}, {u"007", 7.0},
                         {u"1e-400", 0.0}, {u"0,1", 0.1}};
    for (const Case& c : good) {
        double v = -1;
        EXPECT_TRUE(rtl::TryStrToFloat(c.text, v, fs)) << U8(c.text);
        EXPECT_EQ(v, c.value) << U8(c.text);
    }
    // With ',' as decimal separator, a '.' is rejected both alone and as a thousands separator. An
    // exponent marker without digits and INF are rejected too.
    const char16_t* bad[] = {u"",   u" ", u",",     u"1.5", u"1,2,3", u"1 000", u"1e",  u"1e+",
                             u"e5", u"-", u"1e400", u"INF", u"\t1",   u"1,5x",  u"--1", u"1.000,5"};
    for (const char16_t* text : bad) {
        double v = 0;
        EXPECT_FALSE(rtl::TryStrToFloat(text, v, fs)) << U8(text);
    }
}

TEST(FloatTexts, StrToFloatUsesTheUserDefaultsAndRaises) {
    double v = 0;
    EXPECT_TRUE(rtl::TryStrToFloat(u"1.5", v));
    EXPECT_EQ(v, 1.5);
    EXPECT_EQ(rtl::StrToFloat(u"2,5", CommaDecimalSettings()), 2.5);
    try {
        rtl::StrToFloat(u"1,5");
        FAIL() << "no exception";
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(e.Message(), u"'1,5' is not a valid floating point value");
    }
}

} // namespace
