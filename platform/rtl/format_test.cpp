/*
 * Checks Format's output for integer, string, pointer, float, number and currency specifiers, for
 * indexed and '*' arguments and for an explicit settings record, and checks the EConvertError it
 * raises on bad input. Tests that pass no settings record expect the default separators and
 * currency string.
 */
#include "rtl/format.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/format_settings.h"

namespace rtl {
namespace {

struct Case {
    String actual;
    String expected;
};

// Compares as UTF-8 so a mismatch prints readable text; EXPECT_EQ keeps checking after a failure,
// and the index names the failing row.
void ExpectAll(const std::vector<Case>& cases) {
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(StringToUtf8(cases[i].actual), StringToUtf8(cases[i].expected)) << "case " << i;
}

// Precision pads digits with zeros after the sign and wins over a smaller width (%3.5d gives
// 00007). x and u read a negative at the argument's own size, so -1 gives 8 hex digits as int and
// 16 as int64_t. Upper-case letters act as lower-case.
TEST(Format, IntegersWidthPrecisionAndHex) {
    ExpectAll({
        {Format(u"%d", {42}), u"42"},
        {Format(u"[%5d|%-5d]", {42, -42}), u"[   42|-42  ]"},
        {Format(u"%.5d", {-12}), u"-00012"},
        {Format(u"%3.5d", {7}), u"00007"},
        {Format(u"%x", {255}), u"FF"},
        {Format(u"%.4x", {255}), u"00FF"},
        {Format(u"%x", {-1}), u"FFFFFFFF"},
        {Format(u"%u", {-1}), u"4294967295"},
        {Format(u"%d", {int64_t{9000000000}}), u"9000000000"},
        {Format(u"%d", {int64_t{-9000000000}}), u"-9000000000"},
        {Format(u"%x", {int64_t{-1}}), u"FFFFFFFFFFFFFFFF"},
        {Format(u"%u", {int64_t{-1}}), u"18446744073709551615"},
        {Format(u"%.12x", {int64_t{0xABCDEF}}), u"000000ABCDEF"},
        {Format(u"%D and %X", {1, 26}), u"1 and 1A"},
    });
}

// After an indexed specifier, the next plain one takes the following argument: in %1:s %0:s %s the
// third reads index 1, giving b a b. Each '*' uses up one argument before the value, and for %s
// the precision cuts the text.
TEST(Format, IndexStarStringsAndLiterals) {
    ExpectAll({
        {Format(u"%1:s %0:s %s", {u"a", u"b"}), u"b a b"},
        {Format(u"%d %d %0:d %d", {10, 20}), u"10 20 10 20"},
        {Format(u"%*d|", {5, 42}), u"   42|"},
        {Format(u"%-*.*f|", {8, 3, 3.14159}), u"3.142   |"},
        {Format(u"%.*d", {4, 7}), u"0007"},
        {Format(u"%s%s", {u'x', String(u"yz")}), u"xyz"},
        {Format(u"%.2s|%4s|%-4s|", {u"abcdef", u"ab", u"ab"}), u"ab|  ab|ab  |"},
        {Format(u"100%% of %s", {u"it"}), u"100% of it"},
        {Format(u"%p", {reinterpret_cast<const void*>(uintptr_t{0x1234})}), u"0000000000001234"},
        {Format(u"no specifiers", {}), u"no specifiers"},
    });
}

TEST(Format, Floats) {
    // Without a precision, %f and %n give two decimals and %e gives fifteen significant digits. An
    // %e precision counts significant digits, so %.2e of 9.999 rounds to 1.0 and carries into the
    // exponent. %g switches to exponent form when the integer digits exceed its precision.
    ExpectAll({
        {Format(u"%f", {1.0 / 3}), u"0.33"},
        {Format(u"%.1f", {2.25}), u"2.3"}, // halves round away from zero
        {Format(u"%.2f", {-0.125}), u"-0.13"},
        {Format(u"%.2f", {-0.001}), u"0.00"}, // no sign on a value that rounds to zero
        {Format(u"%.0f", {0.5}), u"1"},
        {Format(u"%.3f", {1e-7}), u"0.000"},
        {Format(u"%f", {2.5L}), u"2.50"},
        {Format(u"%8.3f|", {-1.5}), u"  -1.500|"},
        {Format(u"%.0n", {1234567.0}), u"1,234,567"},
        {Format(u"%0.n", {999.6}), u"1,000"},
        {Format(u"%n", {-1234.5}), u"-1,234.50"},
        {Format(u"%n", {123.0}), u"123.00"},
        {Format(u"%.1n", {1234567890123.25}), u"1,234,567,890,123.3"},
        {Format(u"%e", {1000.0}), u"1.00000000000000E+003"},
        {Format(u"%e", {0.0}), u"0.00000000000000E+000"},
        {Format(u"%.3e", {-0.00012345}), u"-1.23E-004"},
        {Format(u"%.2e", {9.999}), u"1.0E+001"},
        {Format(u"%g", {0.1 + 0.2}), u"0.3"},
        {Format(u"%g", {123.456}), u"123.456"},
        {Format(u"%g", {0.0001}), u"0.0001"},
        {Format(u"%g", {100.0}), u"100"},
        {Format(u"%g", {0.0}), u"0"},
        {Format(u"%.3g", {1234.0}), u"1.23E003"},
        {Format(u"%m", {1234.5}), u"$1,234.50"},
        {Format(u"%m", {-5.0}), u"($5.00)"},
        {Format(u"%f|%e", {1.0 / 0.0, -1.0 / 0.0}), u"INF|-INF"},
    });
}

// A local record is passed, so the process-wide settings stay untouched and each expectation
// follows from the fields set here.
TEST(Format, UsesTheGivenSettings) {
    TFormatSettings fs;
    fs.ThousandSeparator = u'.';
    fs.DecimalSeparator = u',';
    fs.CurrencyString = u"EUR";
    fs.CurrencyFormat = 3;
    fs.NegCurrFormat = 8;
    ExpectAll({
        {Format(u"%n", {1234.5}, fs), u"1.234,50"},
        {Format(u"%.1f", {0.25}, fs), u"0,3"},
        {Format(u"%m|%m", {1234.5, -2.0}, fs), u"1.234,50 EUR|-2,00 EUR"},
    });
}

// Each call should raise EConvertError: a letter that does not fit its argument (a bool for %d, an
// int for %p), an unknown letter, a specifier cut off at the end, a non-integer for '*', too few
// arguments, or an index past the end.
TEST(Format, BadFormatsRaise) {
    const std::vector<std::function<String()>> bad = {
        [] { return Format(u"%d", {1.5}); },    [] { return Format(u"%f", {1}); },
        [] { return Format(u"%s", {5}); },      [] { return Format(u"%x", {u"ff"}); },
        [] { return Format(u"%p", {1}); },      [] { return Format(u"%d", {true}); },
        [] { return Format(u"%q", {1}); },      [] { return Format(u"50%", {}); },
        [] { return Format(u"%5", {1}); },      [] { return Format(u"%*d", {2.0, 1}); },
        [] { return Format(u"%d", {}); },       [] { return Format(u"%d %d", {1}); },
        [] { return Format(u"%2:d", {1, 2}); }, [] { return Format(u"%*d", {3}); },
    };
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_THROW(bad[i](), EConvertError) << "case " << i;

    try {
        Format(u"%d items", {u"x"});
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(StringToUtf8(e.Message()),
                  "Format '%d items' invalid or incompatible with argument");
    }
    try {
        Format(u"%d and %d", {1});
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(StringToUtf8(e.Message()), "No argument for format '%d and %d'");
    }
}

// The formatting constructor runs Format on its arguments, and what() gives the same text as
// Message().
TEST(Format, ExceptionFormattedConstructor) {
    EListError e(u"List index out of bounds (%d)", {7});
    EXPECT_EQ(StringToUtf8(e.Message()), "List index out of bounds (7)");
    EXPECT_STREQ(e.what(), "List index out of bounds (7)");
}

} // namespace
} // namespace rtl
