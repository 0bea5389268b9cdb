/*
 * Tests the character helpers against known locales: Turkish dotted and dotless i in case mapping,
 * digits of other scripts, code pages and measurement systems, the bounded scan past NULs, and the
 * doubling of ampersands, including a text longer than 32,767 characters.
 */
#include "foundation/WinGenOk.h"

#include <gtest/gtest.h>

namespace w = WinGenOk;

namespace {

constexpr uint32_t kTurkish = 0x041F;
constexpr uint32_t kEnglishUS = 0x0409;
// An id that no locale has, so the locale-based calls take their unknown-locale paths.
constexpr uint32_t kUnknown = 0x7FFF0;

TEST(WinGenOkCharacters, LinguisticCaseByLocale) {
    const rtl::String s = u"iIstanbul";
    // The reference shows that the copying case functions leave s unchanged.
    const rtl::String& alias = s;
    EXPECT_EQ(w::Uppercase(kTurkish, s), u"\u0130ISTANBUL");
    EXPECT_EQ(w::Lowercase(kTurkish, s), u"i\u0131stanbul");
    EXPECT_EQ(w::Uppercase(kEnglishUS, s), u"IISTANBUL");
    EXPECT_EQ(alias, u"iIstanbul"); // the argument stays as it was
    EXPECT_EQ(w::Uppercase(s), u"IISTANBUL");
    EXPECT_EQ(w::Lowercase(u"ÄÖÜ"), u"äöü");

    char16_t buf[] = u"diyarbakır";
    // Ten characters plus the NUL give 11; the Turkish rules map i to dotted capital İ and ı to I.
    EXPECT_EQ(w::UppercaseIt(kTurkish, buf), 11);
    EXPECT_EQ(rtl::String(buf), u"D\u0130YARBAKIR");
    EXPECT_EQ(w::LowercaseIt(kTurkish, buf), 11);
    EXPECT_EQ(rtl::String(buf), u"diyarbakır");
    // With an unknown locale nothing is written, and the buffer keeps its lowercase text.
    EXPECT_EQ(w::UppercaseIt(kUnknown, buf), 0);
    EXPECT_EQ(rtl::String(buf), u"diyarbakır");
    EXPECT_EQ(w::UppercaseIt(kTurkish, nullptr), 0);
}

TEST(WinGenOkCharacters, DigitsCodePagesAndMeasurements) {
    EXPECT_TRUE(w::IsOrdinaryNumberChar(u'7'));
    EXPECT_FALSE(w::IsOrdinaryNumberChar(u'\u0663'));
    EXPECT_TRUE(w::IsADigitChar(u'7'));
    EXPECT_TRUE(w::IsADigitChar(u'\u0663'));  // Arabic-Indic three
    EXPECT_TRUE(w::IsADigitChar(u'\u0967'));  // Devanagari one
    EXPECT_FALSE(w::IsADigitChar(u'\u00B2')); // superscript two: a number, not a digit
    EXPECT_FALSE(w::IsADigitChar(u'x'));

    EXPECT_EQ(w::LCIDToCodePage(0x0419), 1251);
    EXPECT_EQ(w::LCIDToCodePage(0x0411), 932);
    EXPECT_EQ(w::LCIDToCodePage(0x0439), 1252); // Hindi keeps UTF-16 only: the system's page
    EXPECT_EQ(w::LCIDToCodePage(kUnknown), 1252);

    EXPECT_FALSE(w::UserDefaultMeasurements(kEnglishUS));
    EXPECT_TRUE(w::UserDefaultMeasurements(0x0407));
    EXPECT_TRUE(w::UserDefaultMeasurements(kUnknown));
}

TEST(WinGenOkCharacters, BoundedScan) {
    const char16_t text[] = {u'a', u'b', 0, u'c', u'd'};
    EXPECT_EQ(w::StrLScanW(text, u'a', 5), text);
    EXPECT_EQ(w::StrLScanW(text, u'd', 5), text + 4); // past a NUL, within the length
    // A maxLength of 4 stops before index 4.
    EXPECT_EQ(w::StrLScanW(text, u'd', 4), nullptr);
    EXPECT_EQ(w::StrLScanW(text, u'a', 0), nullptr);
    EXPECT_EQ(w::StrLScanW(nullptr, u'a', 5), nullptr);
}

TEST(WinGenOkCharacters, DoubledAmpersands) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"", u""},          {u"&", u"&&"},
        {u"a&b", u"a&&b"},   {u"ab&", u"ab&&"},
        {u"a&&", u"a&&"},    {u"&&", u"&&"},
        {u"a&&b", u"a&&&b"}, {u"Salt & Pepper", u"Salt && Pepper"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w::DoubleAnyAmpersands(c.in), c.out) << rtl::StringToUtf8(c.in);
    // Texts longer than 32,767 characters are handled in full.
    rtl::String longText(40000, u'x');
    // The "&" sits at index 39998 between two "x", so one unit is added and the tail from 39997
    // reads "x&&x".
    longText[39998] = u'&';
    rtl::String doubled = w::DoubleAnyAmpersands(longText);
    EXPECT_EQ(doubled.size(), 40001u);
    EXPECT_EQ(doubled.substr(39997), u"x&&x");
}

} // namespace
