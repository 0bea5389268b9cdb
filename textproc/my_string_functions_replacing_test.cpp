/*
 * Checks the replacing functions with GoogleTest. It covers the per-replacement yield count
 * through an installed yield hook, the chaining of pair replacements, set and prefix replacement,
 * and AnsiStringReplace. For AnsiStringReplace it tests first versus every match, growth,
 * non-overlap, an embedded zero byte and ignore-case. The AnsiStringReplace tests run in a fixture
 * that fixes the user default locale to en-US, because ignore-case matching upper-cases with that
 * locale, and restores it afterwards.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include "foundation/my_kpSmall.h"
#include "intl/locales.h"

namespace {

namespace msf = my_string_functions;
using rtl::AnsiString;
using rtl::String;

TEST(Replace1With2In, InPlaceWithACountAndOneYieldPerReplacement) {
    int yields = 0;
    my_kpSmall::Global_YieldProcessProc = [&yields] { ++yields; };
    String s = u"a.b.c";
    EXPECT_EQ(msf::Replace1With2In(u'.', u'-', s), 2);
    EXPECT_EQ(s, u"a-b-c");
    // Two dots replaced means two yields; the three other characters add none.
    EXPECT_EQ(yields, 2);
    // The hook holds this test's local counter by reference; cleared here, no later yield reaches
    // a lambda bound to a finished stack frame.
    my_kpSmall::Global_YieldProcessProc = nullptr;

    // A byte above 0x7F checks that the 8-bit overload matches high bytes as well.
    AnsiString a = "x\xE9x";
    EXPECT_EQ(msf::Replace1With2In('\xE9', 'e', a), 1);
    EXPECT_EQ(a, "xex");
    String empty;
    EXPECT_EQ(msf::Replace1With2In(u'a', u'b', empty), 0);
}

TEST(ReplacingCharacters, CopiesPairsAndSets) {
    EXPECT_EQ(msf::ReplacedCharWithChar(u'a', u'o', u"banana"), u"bonono");
    String s = u"a,b;c";
    EXPECT_EQ(msf::Replace2With4In(u',', u';', u' ', u'|', s), 2);
    EXPECT_EQ(s, u"a b|c");
    // The second pair also maps what the first one wrote.
    s = u"ab";
    // a to b gives "bb" with 1 replaced, then b to c replaces 2, hence 3.
    EXPECT_EQ(msf::Replace2With4In(u'a', u'b', u'b', u'c', s), 3);
    EXPECT_EQ(s, u"cc");

    const auto r = msf::ReplaceAnyOfTheseWithChar(u"a.b,c", u".,", u' ');
    EXPECT_EQ(r.s, u"a b c");
    EXPECT_EQ(r.i, 2);
    // An empty set of characters replaces nothing.
    const auto none = msf::ReplaceAnyOfTheseWithChar(u"abc", u"", u' ');
    EXPECT_EQ(none.s, u"abc");
    EXPECT_EQ(none.i, 0);

    EXPECT_EQ(msf::UnderscoredStr(u" a b "), u"_a_b_");
    EXPECT_EQ(msf::RemovedInitialChar(u"#tag", u'#'), u"tag");
    // Only a first character is removed; a matching last one stays.
    EXPECT_EQ(msf::RemovedInitialChar(u"tag#", u'#'), u"tag#");
    EXPECT_EQ(msf::RemovedInitialChar(u"", u'#'), u"");
}

TEST(ReplaceEachOfTheseWithEachOfChar, PairsInOrderUpToTheShorterList) {
    const struct {
        String s, from, to, out;
    } cases[] = {
        {u"abcabc", u"abc", u"xyz", u"xyzxyz"},
        {u"abc", u"ab", u"bc", u"ccc"}, // a becomes b, then every b becomes c
        {u"abc", u"abc", u"x", u"xbc"}, // only as many pairs as the shorter list
        {u"", u"a", u"b", u""},
    };
    for (const auto& c : cases) {
        String s = c.s;
        msf::ReplaceEachOfTheseWithEachOfChar(s, c.from, c.to);
        // Streaming the input names the failing case in the test output.
        EXPECT_EQ(s, c.out) << rtl::StringToUtf8(c.s);
    }
}

// AnsiStringReplace reads intl::UserDefaultLCID for ignore-case, so each test gets a fixed locale
// and TearDown puts the old one back. A failed ASSERT in SetUp stops that test before its body
// runs.
class AnsiStringReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = intl::UserDefaultLCID();
        ASSERT_TRUE(intl::SetUserDefaultLCID(intl::LCID_EN_US));
    }
    void TearDown() override { intl::SetUserDefaultLCID(saved_); }
    // Zero until SetUp stores the locale in effect before the test.
    uint32_t saved_ = 0;
};

TEST_F(AnsiStringReplaceTest, FirstOrEveryOccurrence) {
    using F = rtl::TReplaceFlags;
    // The cases cover one versus every replacement and a longer newStr filling the up-front buffer
    // ("----" to eight "="). They also cover non-overlapping matches ("aaaa" gives "bb"), case
    // kept without rfIgnoreCase, empty inputs, and a zero byte that ends the text so "-c" is
    // dropped.
    const struct {
        AnsiString s, from, to;
        F flags;
        AnsiString out;
    } cases[] = {
        {"a-b-c", "-", "+", F{}, "a+b-c"},
        {"a-b-c", "-", "+", F{rtl::rfReplaceAll}, "a+b+c"},
        {"a-b-c", "-", "<=>", F{rtl::rfReplaceAll}, "a<=>b<=>c"},
        {"----", "-", "==", F{rtl::rfReplaceAll}, "========"},
        {"aaaa", "aa", "b", F{rtl::rfReplaceAll}, "bb"},
        {"abc", "abc", "", F{rtl::rfReplaceAll}, ""},
        {"Cat cat CAT", "cat", "dog", F{rtl::rfReplaceAll}, "Cat dog CAT"},
        {"Cat cat CAT", "cat", "dog", F{rtl::rfReplaceAll, rtl::rfIgnoreCase}, "dog dog dog"},
        {"x Cat", "cAT", "dog", F{rtl::rfIgnoreCase}, "x dog"},
        {"", "a", "b", F{rtl::rfReplaceAll}, ""},
        {"abc", "", "b", F{rtl::rfReplaceAll}, "abc"},
        {AnsiString("a-b\0-c", 6), "-", "+", F{rtl::rfReplaceAll}, "a+b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(msf::AnsiStringReplace(c.s, c.from, c.to, c.flags), c.out) << c.s;
    }
}

TEST_F(AnsiStringReplaceTest, IgnoreCaseComparesBothTextsInTheSameCase) {
    // Accented letters of the ANSI code page match in either case, from either side; the
    // unmatched text keeps its own case.
    const auto all = rtl::TReplaceFlags{rtl::rfReplaceAll, rtl::rfIgnoreCase};
    // Both sides are upper-cased before comparing, so a lower-case oldStr finds the upper-case
    // text here and the reverse holds on the next line.
    EXPECT_EQ(msf::AnsiStringReplace("Caf\xE9 CAF\xC9", "caf\xE9", "bar", all), "bar bar");
    EXPECT_EQ(msf::AnsiStringReplace("Caf\xE9 CAF\xC9", "CAF\xC9", "bar", all), "bar bar");
    // "T" matches "t", while the unmatched accented bytes around it come back as they were.
    EXPECT_EQ(msf::AnsiStringReplace("\xE9t\xE9", "T", "-", all), "\xE9-\xE9");
}

} // namespace
