/*
 * Tests of the number-text functions of my_string_functions. Every test runs in the NumberTexts
 * fixture, so both the user's and the process's format settings start at
 * rtl::DefaultFormatSettings and get their saved values back afterwards. Most tests are tables
 * that pair an input with its expected class or text. One randomized test checks
 * ANumberInHumanString against a reference built from the full expansion. Others check which
 * settings a display follows, the kMaxExpandedNumbers limit, and how ordered lists and flag arrays
 * are kept.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "foundation/WinGenOk.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/numbers.h"

namespace {

using rtl::String;
namespace msf = my_string_functions;
using namespace basic_types;

// UTF-8 copy so that a failing case's text prints readably in the gtest message.
std::string U8(const String& s) {
    return rtl::StringToUtf8(s);
}

// Both the user's and the process's settings at the fixed defaults ("." decimals, ","
// thousands), restored afterwards.
class NumberTexts : public ::testing::Test {
protected:
    // Saves both settings before overwriting them. TearDown writes them back, so a test that
    // changes a separator does not leak it into later tests.
    void SetUp() override {
        savedUser_ = WinGenOk::UserDefaultFormatSettings();
        savedProcess_ = rtl::FormatSettings();
        WinGenOk::UserDefaultFormatSettings() = rtl::DefaultFormatSettings();
        rtl::FormatSettings() = rtl::DefaultFormatSettings();
    }
    void TearDown() override {
        WinGenOk::UserDefaultFormatSettings() = savedUser_;
        rtl::FormatSettings() = savedProcess_;
    }

private:
    rtl::TFormatSettings savedUser_;
    rtl::TFormatSettings savedProcess_;
};

TEST_F(NumberTexts, IsANumberClassifiesByParseThenByTheLastDecidingCharacter) {
    struct Case {
        String s;
        TAlternativeTypes want;
    };
    // With "." as the decimal separator, "12,5" and "1.5.6" do not read as floats, so their last
    // digit decides at_integer. "," has no deciding character, giving at_other. The Arabic-Indic
    // digits are not ASCII digits, so they too give at_other.
    const Case cases[] = {
        {u"42", at_integer},         {u"-7", at_integer},   {u"$41", at_integer},
        {u"2.5", at_float},          {u"1e3", at_float},    {u"", at_other},
        {u"-", at_string},           {u"12,5", at_integer}, {u"1,234", at_integer},
        {u"1.5.6", at_integer},      {u"12.5%", at_float},  {u"5%", at_float},
        {u"12 kg", at_string},       {u"abc", at_string},   {u",", at_other},
        {u"\u0663\u0664", at_other}, // Arabic-Indic digits change nothing
        {u"1\u0663", at_integer},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(msf::IsANumber(c.s), c.want) << U8(c.s);
    }
}

TEST_F(NumberTexts, IsANumberReadsFloatsInTheProcessSettings) {
    // With "," as the process decimal separator, "12,5" reads as the float 12.5.
    // NumberedStringValue rounds it half to even, giving 12.
    rtl::FormatSettings().DecimalSeparator = u',';
    EXPECT_EQ(msf::IsANumber(u"12,5"), at_float);
    EXPECT_EQ(msf::IsANumber(u"3.0"), at_integer); // does not read as a float: the "0" decides
    EXPECT_EQ(msf::NumberedStringValue(u"12,5"), 12);
}

TEST_F(NumberTexts, NumberedValuesAndDigits) {
    EXPECT_EQ(msf::NumberedStringValue(u"42"), 42);
    EXPECT_EQ(msf::NumberedStringValue(u"2.5"), 2); // halves to even
    EXPECT_EQ(msf::NumberedStringValue(u"3.5"), 4);
    EXPECT_EQ(msf::NumberedStringValue(u"abc"), -1);
    EXPECT_EQ(msf::NumberedStringValue(u"1,234"), -1); // an integer class that does not read
    EXPECT_EQ(msf::NumberedStringValue(u"1e30"), -1);  // beyond an Integer
    EXPECT_EQ(msf::DigitsOnlyOf(u"-12"), u"-12");
    EXPECT_EQ(msf::DigitsOnlyOf(u"a1-2b3"), u"123");
    // From 0 counts as 1; the first digit of "ab3d5" is its third character. From 6 lies past the
    // five characters, giving -1.
    EXPECT_EQ(msf::PositionOfNumberInString(u"ab3d5", 0), 3);
    EXPECT_EQ(msf::PositionOfNumberInString(u"ab3d5", 4), 5);
    EXPECT_EQ(msf::PositionOfNumberInString(u"ab3d5", 6), -1);
    EXPECT_EQ(msf::PositionOfNumberInString(u"abc", 1), -1);
    EXPECT_EQ(msf::IntegerInsideSquareBrackets(u"none"), 0);
    EXPECT_EQ(msf::IntegerInsideSquareBrackets(u"x[12]"), 12);
    EXPECT_EQ(msf::IntegerInsideSquareBrackets(u"[12"), 1); // the last character is not taken
    // No digit follows the "[", so the conversion raises.
    EXPECT_THROW(msf::IntegerInsideSquareBrackets(u"[a]"), rtl::EConvertError);
    EXPECT_EQ(msf::WideCharFromCardinal(0x41), u'A');
    EXPECT_EQ(msf::WideStringFromCardinal(0x10000), u"?");
}

TEST_F(NumberTexts, Displays) {
    Wdef::TNumberDisplayAndSinglesRec rec;
    rec.computed_value = 1234.5f;
    rec.number_display = Wdef::gdd_only_as_float;
    EXPECT_EQ(msf::FormattedWithDecimals(rec, 2, true), u"1,234.50");
    // Unlike NumberedStringValue, this display rounds 1234.5 up to "1235".
    EXPECT_EQ(msf::FormattedWithDecimals(rec, 0, false), u"1235");
    rec.computed_value = 12.25f;
    rec.number_display = Wdef::gdd_per_cent;
    // 12.25 keeps its value before the "%"; one decimal gives 12.3.
    EXPECT_EQ(msf::FormattedWithDecimals(rec, 1, false), u"12.3%");
    rec.number_display = Wdef::gdd_per_thousand;
    EXPECT_EQ(msf::FormattedWithDecimals(rec, 0, false), u"12 ptw");
    rec.number_display = Wdef::gdd_per_million;
    rec.computed_value = 0.4f;
    EXPECT_EQ(msf::FormattedWithDecimals(rec, 0, true), u"0 pmw");

    // Each value is divided while it is at least 1000. 1000 is divided once ("1.0K"), and 3e12
    // four times ("Yikes"). -5000 is below 1000, so it stays whole with a thousands separator.
    const std::pair<float, String> large[] = {
        {999, u"999"},     {1000, u"1.0K"},      {1500000, u"1.5M"},
        {2.5e9f, u"2.5G"}, {3e12f, u"3.0Yikes"}, {-5000, u"-5,000"},
    };
    for (const auto& [x, want] : large) {
        EXPECT_EQ(msf::EasiestNRepresentationOfLargeNumber(x), want) << x;
    }

    // Boundary pairs: exactly 1 MiB, 8 MiB and 8 GiB are not above their limits. So 1048576 stays
    // in bytes, and 1048577 becomes 1048577 / 1024 = 1024 Kb by integer division.
    const std::pair<int64_t, String> bytes[] = {
        {1048576, u"1048576bytes"}, {1048577, u"1024Kb"},      {8388608, u"8192Kb"},
        {8388609, u"8Mb"},          {8589934592LL, u"8192Mb"}, {8589934593LL, u"8Gb"},
    };
    for (const auto& [v, want] : bytes) {
        EXPECT_EQ(msf::ValueToByteStr(v), want) << v;
    }

    // 0.0499999 is 1e-7 from 0.05, a relative 2e-6, well inside 1/10000. Likewise 0.0000999995
    // snaps to 0.0001. 0.123 matches no target and only loses its trailing zeros.
    const std::pair<long double, String> pvalues[] = {
        {0.0499999L, u"0.05"},      {0.05L, u"0.05"}, {0.001L, u"0.001"},
        {0.0000999995L, u"0.0001"}, {0.0L, u"0."},    {0.123L, u"0.123"},
    };
    for (const auto& [p, want] : pvalues) {
        EXPECT_EQ(msf::PValueStr(p), want) << static_cast<double>(p);
    }

    // 111 ends in 11 and takes "th"; 122 ends in 22 and takes "nd"; 0 and -1 take "th".
    const std::pair<int32_t, String> ordinals[] = {
        {1, u"%dst"},  {2, u"%dnd"},  {3, u"%drd"},   {4, u"%dth"},   {11, u"%dth"}, {12, u"%dth"},
        {13, u"%dth"}, {21, u"%dst"}, {111, u"%dth"}, {122, u"%dnd"}, {-1, u"%dth"}, {0, u"%dth"},
    };
    for (const auto& [n, want] : ordinals) {
        EXPECT_EQ(msf::OrdinalFormatOf(n), want) << n;
    }

    EXPECT_EQ(msf::WithLeftZeros(4, 7), u"0007");
    // "-5" is two characters, so two zeros pad it to width 4 in front of the sign.
    EXPECT_EQ(msf::WithLeftZeros(4, -5), u"00-5");
    EXPECT_EQ(msf::WithLeftZeros(2, 12345), u"12345");
    EXPECT_EQ(msf::BadgeString(8), u"\u2713");
    EXPECT_EQ(msf::BadgeString(7), u"\u25E6");
}

TEST_F(NumberTexts, NumberDisplaysFollowTheUsersSettings) {
    // Only the user's settings change here. FormattedWithDecimals and PValueStr follow them, while
    // the large-number display still uses the unchanged process settings.
    WinGenOk::UserDefaultFormatSettings().DecimalSeparator = u',';
    WinGenOk::UserDefaultFormatSettings().ThousandSeparator = u'.';
    Wdef::TNumberDisplayAndSinglesRec rec;
    rec.computed_value = 1234.5f;
    EXPECT_EQ(msf::FormattedWithDecimals(rec, 1, true), u"1.234,5");
    EXPECT_EQ(msf::PValueStr(0.05L), u"0,05");
    // The large-number display keeps the process's settings.
    EXPECT_EQ(msf::EasiestNRepresentationOfLargeNumber(1500), u"1.5K");
}

TEST_F(NumberTexts, HexadecimalDumps) {
    EXPECT_EQ(msf::ToHexNumStr(u"AB"), u"41,42,");
    // A code above 255 takes four digits, so a dump of such text no longer splits into groups of
    // three.
    EXPECT_EQ(msf::ToHexNumStr(u"\u20AC"), u"20AC,");
    EXPECT_EQ(msf::FromHexNumStr(msf::ToHexNumStr(u"abc")), u"abc");
    // Groups of three: "zz," does not read and the short last group "4" adds nothing.
    EXPECT_EQ(msf::FromHexNumStr(u"41,zz,42,4"), u"AB");
    EXPECT_EQ(msf::ToNumStr(u"A\u20AC\uFFFF"), u"004120acffff");
    EXPECT_EQ(msf::FromNumStr(u"004120acffff"), u"A\u20AC\uFFFF");
    // Upper-case hexadecimal digits read as well as the lower-case ones ToNumStr writes.
    EXPECT_EQ(msf::FromNumStr(u"20AC0041"), u"\u20ACA");
    EXPECT_EQ(msf::FromNumStr(u"0041zzzz004"), u"A"); // bad group and trailing part dropped
}

TEST_F(NumberTexts, HumanListsAreWrittenCompactly) {
    struct Case {
        std::vector<int32_t> values;
        String want;
    };
    // In {5, 5, 6} the repeated 5 is not consecutive, so no run of three forms and all three are
    // listed.
    const Case cases[] = {
        {{1, 2, 3, 5, 7, 8}, u"1-3,5,7,8"},
        {{4, 5}, u"4,5"},
        {{9}, u"9"},
        {{}, u""},
        {{1, 2, 3}, u"1-3"},
        {{1, 2, 4, 5, 6, 9}, u"1,2,4-6,9"},
        {{5, 5, 6}, u"5,5,6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(msf::HumanAbbreviatedNumberListString(c.values, 0), c.want) << U8(c.want);
    }
    const int32_t indices[] = {0, 1, 2, 4};
    // Add 1 turns the indices 0, 1, 2, 4 into 1, 2, 3, 5.
    EXPECT_EQ(msf::HumanAbbreviatedNumberListString(indices, 1), u"1-3,5");

    // Items that are not integers are skipped; a run they leave open ends at its last number.
    rtl::TStringList list;
    for (const char16_t* s : {u"1", u"x", u"2", u"3", u"n/a"}) {
        list.Add(s);
    }
    EXPECT_EQ(msf::HumanAbbreviatedNumberListString(list), u"1-3");
}

TEST_F(NumberTexts, HumanListsAreReadBack) {
    EXPECT_EQ(msf::HumanAbbreviatedNumberListStringExpanded(u"1-3,5"), u"1,2,3,5");
    EXPECT_EQ(msf::HumanAbbreviatedNumberListStringExpanded(u"1-3,5,7,8"), u"1,2,3,5,7,8");
    EXPECT_EQ(msf::HumanAbbreviatedNumberListStringExpanded(u"7-9"), u"7,8,9");
    // The range 5-3 has its high end below its low end, so it is empty and leaves an empty piece
    // before ",1".
    EXPECT_EQ(msf::HumanAbbreviatedNumberListStringExpanded(u"5-3,1"), u",1");
    EXPECT_EQ(msf::HumanAbbreviatedNumberListStringAsIntegers(u"1-3,5", 1),
              (std::vector<int32_t>{0, 1, 2, 4}));
    // The blank is ignored, so "1 2" is 12. "x" leaves an empty piece, and "4-" has no high end,
    // so it gives nothing.
    EXPECT_EQ(msf::HumanAbbreviatedNumberListStringAsIntegers(u"1 2,x,4-", 0),
              (std::vector<int32_t>{12}));
    EXPECT_EQ(msf::HumanAbbreviatedNumberListStringAsIntegers(u"", 0), std::vector<int32_t>{});
    EXPECT_EQ(msf::ANumberInHumanString(u"4-6,9", 2), u"5");
    // n = 9 exceeds the four numbers of "4-6,9", so the last one is returned. Below, n = 0 counts
    // as 1 after trimming.
    EXPECT_EQ(msf::ANumberInHumanString(u"4-6,9", 9), u"9");
    EXPECT_EQ(msf::ANumberInHumanString(u" 4-6,9 ", 0), u"4");
    EXPECT_EQ(msf::ANumberInHumanString(u"", 1), u"");
    EXPECT_EQ(msf::HumanAbbreviatedNumberListStringToMonths(u"01,03-05,12"), u"Jan,Mar-May,Dec");
}

// The n-th number of a list, found by counting through its ranges, is the n-th piece of its
// expansion, odd texts included.
TEST_F(NumberTexts, ANumberInHumanStringMatchesTheExpansion) {
    // Reference: splits the expansion at commas, keeping empty inner pieces but no empty last
    // piece. It clamps n into 1..count and returns "" for a piece that is not an integer, as
    // ANumberInHumanString should.
    const auto byExpansion = [](const rtl::String& s, int32_t n) {
        const rtl::String e = msf::HumanAbbreviatedNumberListStringExpanded(rtl::Trim(s));
        std::vector<rtl::String> pieces;
        size_t start = 0;
        for (size_t comma; (comma = e.find(u',', start)) != rtl::String::npos; start = comma + 1)
            pieces.push_back(e.substr(start, comma - start));
        if (start < e.size())
            pieces.push_back(e.substr(start));
        if (pieces.empty())
            return rtl::String();
        const rtl::String& p = pieces[std::min<size_t>(std::max(n, 1) - 1, pieces.size() - 1)];
        int32_t v = 0;
        return rtl::TryStrToInt(p, v) ? p : rtl::String();
    };
    // Fixed seed, so a failing text recurs on every run.
    std::mt19937 rng(55);
    const char16_t alphabet[] = u"0123456789,,--x ";
    for (int k = 0; k < 800; ++k) {
        rtl::String s;
        // Texts of up to eleven characters from digits, commas, minus signs, "x" and blank, with
        // at most three digits in a row.
        for (int len = static_cast<int>(rng() % 12), digits = 0; len > 0; --len) {
            const char16_t c = alphabet[rng() % 16];
            digits = (c >= u'0' && c <= u'9') ? digits + 1 : 0;
            if (digits <= 3) // small numbers keep the reference expansion quick
                s += c;
        }
        for (int32_t n = 0; n <= 12; ++n) {
            rtl::String expected;
            try {
                expected = byExpansion(s, n);
            } catch (const rtl::EConvertError&) {
                break; // too large to expand
            }
            ASSERT_EQ(msf::ANumberInHumanString(s, n), expected)
                << rtl::StringToUtf8(s) << " n=" << n;
        }
    }
}

TEST_F(NumberTexts, HugeRangesAreCountedOrRefused) {
    // Ranges are counted, not expanded, so even the full Integer range answers at once.
    EXPECT_EQ(msf::ANumberInHumanString(u"1-2147483647", 5), u"5");
    EXPECT_EQ(msf::ANumberInHumanString(u"1-2147483647", 2147483647), u"2147483647");
    // Counting from 0, the 2147483647th number is 2147483646; n = -1 counts as 1 and gives the
    // first number, 0.
    EXPECT_EQ(msf::ANumberInHumanString(u"0-2147483647,3", 2147483647), u"2147483646");
    EXPECT_EQ(msf::ANumberInHumanString(u"0-2147483647,3", -1), u"0");
    // Exactly kMaxExpandedNumbers numbers are still allowed.
    EXPECT_EQ(msf::HumanAbbreviatedNumberListStringAsIntegers(u"1-1000000", 0).size(),
              static_cast<size_t>(msf::kMaxExpandedNumbers));
    // Each text exceeds the limit only in total: one extra number, or two ranges of 600000. So the
    // limit counts the whole list, not each range.
    for (const char16_t* s : {u"1-2147483647", u"5,1-1000000", u"1-600000,1-600000"}) {
        EXPECT_THROW(msf::HumanAbbreviatedNumberListStringAsIntegers(s, 0), rtl::EConvertError)
            << rtl::StringToUtf8(s);
        EXPECT_THROW(msf::HumanAbbreviatedNumberListStringExpanded(s), rtl::EConvertError)
            << rtl::StringToUtf8(s);
    }
}

TEST_F(NumberTexts, ForceItemsToIncludeKeepsTheOrder) {
    rtl::TStringList list;
    for (const char16_t* s : {u"2", u"5", u"9"}) {
        list.Add(s);
    }
    // 5 is already present and the list stays as it is. 7 goes before 9, 0 goes before 2 (its
    // predecessor counts as -1), and 12 has no item above it, so it is appended.
    msf::ForceItemsToInclude(list, 5);
    msf::ForceItemsToInclude(list, 7);
    msf::ForceItemsToInclude(list, 0);
    msf::ForceItemsToInclude(list, 12);
    EXPECT_EQ(list.Text(), u"0\r\n2\r\n5\r\n7\r\n9\r\n12\r\n");
    list.Add(u"x");
    // The new last item "x" is not an integer text, so the call raises.
    EXPECT_THROW(msf::ForceItemsToInclude(list, 13), rtl::EConvertError);
}

TEST_F(NumberTexts, RangeTextsMarkFlags) {
    struct Case {
        String s;
        bool zeroBased;
        String want; // one "1" or "0" per flag
    };
    // Non-zero-based "2" is index 1, zero-based "2" index 2. "-3" marks indices 1 to 2. "0" clamps
    // to index 0, and "2-99" clamps to the last flag. "-1", "3-" and "6-2" mark nothing.
    const Case cases[] = {
        {u"2", false, u"0100000"},   {u"2", true, u"0010000"},
        {u"3-5", false, u"0011100"}, {u" 1 , 7 ", false, u"1000001"},
        {u"-3", false, u"0110000"},  {u"-1", false, u"0000000"},
        {u"3-", false, u"0000000"},  {u"x,2-99", false, u"0111111"},
        {u"0", false, u"1000000"},   {u"6-2", false, u"0000000"},
    };
    for (const Case& c : cases) {
        // Every flag starts true, so each expected "0" shows the clearing.
        std::vector<bool> flags(7, true);
        msf::ConvertStringToRangeOfBoolean(c.s, c.zeroBased, flags);
        String got;
        for (bool f : flags) {
            got += f ? u'1' : u'0';
        }
        EXPECT_EQ(got, c.want) << U8(c.s) << " zero-based " << c.zeroBased;
    }
    std::vector<bool> none;
    // An empty array is left as it is, even for a text naming an element.
    msf::ConvertStringToRangeOfBoolean(u"1", false, none);
    EXPECT_TRUE(none.empty());
}

} // namespace
