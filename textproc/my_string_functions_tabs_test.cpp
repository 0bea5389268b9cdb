/*
 * Checks the tab-field, number and date readers, the bracket converters, the string-list comparers
 * run through SetSortDescendingAndSort, the readable concordance sort and the custom token order
 * against fixed inputs. The comparer tests get their results from the Sorted helper, which builds
 * a list and sorts it once. The sort direction lives in
 * Useful_Classes_base::global_descending_sort, so each sort sets it afresh, and the last comparer
 * test puts it back to false.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/Useful_Classes_base_records.h"
#include "foundation/Wdef.h"
#include "rtl/dates.h"
#include "textproc/my_string_functions_testing.h"

namespace {

namespace msf = my_string_functions;
using rtl::String;

using my_string_functions_testing::Items;

TEST(TabFields, FieldsAndParts) {
    struct Case {
        String line;
        int32_t n;
        String field;
    };
    // With n = 3 on a line with two TABs the field lies past the end, and n = 0 is expected to
    // give an empty string rather than field 0.
    const Case cases[] = {
        {u"a\tb\tc", 1, u"b"}, {u"a\tb\tc", 2, u"c"}, {u"a\tb\tc", 3, u""},
        {u"a\t\tc", 1, u""},   {u"abc", 1, u""},      {u"a\tb", 0, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(msf::AfterTabPart(c.line, c.n), c.field) << c.n;
    }
    EXPECT_EQ(msf::AfterTabPart(u"a\tb\tc"), u"b");
    EXPECT_EQ(msf::PreTabPart(u"name.txt\t12"), u"name.txt");
    // Without a TAB there is no field 0 at all, so the whole name is not returned.
    EXPECT_EQ(msf::PreTabPart(u"name.txt"), u"");
    EXPECT_EQ(msf::PreTabFilenameOf(u"/data/texts/name.txt\t12"), u"name.txt");
    EXPECT_EQ(msf::PreTabPathAndFilenameOf(u"/data/name.txt\t12"), u"/data/name.txt");
    EXPECT_EQ(msf::AfterXCharOf(u'=', u"key=a=b"), u"a=b");
    EXPECT_EQ(msf::PreXCharOf(u'=', u"key=a"), u"key");
    EXPECT_EQ(msf::PreXCharOf(u'=', u"key"), u"");
    EXPECT_EQ(msf::ValueString(u"key=value"), u"value");
    EXPECT_EQ(msf::ValueString(u"key"), u"");
    EXPECT_EQ(msf::AddWithTab(u"", u"b"), u"b");
    EXPECT_EQ(msf::AddWithTab(u"a", u"b"), u"a\tb");
}

TEST(TabFields, NumbersAndDates) {
    // The comma is dropped before the integer is read; in the next case the minus sign survives.
    EXPECT_EQ(msf::AfterTabIntegerOf(u"x\t1,234"), 1234);
    EXPECT_EQ(msf::AfterTabIntegerOf(u"x\t1\t-7", 2), -7);
    EXPECT_EQ(msf::AfterTabIntegerOf(u"x\tnone"), -1);
    EXPECT_FLOAT_EQ(msf::AfterTabFloatOf(u"x\t2.5\ty", 1), 2.5f);
    // Field 2 is "y", which is not a number, so the -1.0 fallback comes back.
    EXPECT_FLOAT_EQ(msf::AfterTabFloatOf(u"x\t2.5\ty", 2), -1.0f);
    const rtl::TDateTime stored = msf::AfterTabDateOf(u"f\t2020/03/04 05:06:07");
    EXPECT_NEAR(stored, rtl::EncodeDate(2020, 3, 4) + rtl::EncodeTime(5, 6, 7, 0), 1e-9);
    // A non-date gives the current time, so the result is bracketed by Now() taken before and
    // after the call.
    const rtl::TDateTime before = rtl::Now();
    const rtl::TDateTime notADate = msf::AfterTabDateOf(u"f\tyesterday");
    EXPECT_GE(notADate, before);
    EXPECT_LE(notADate, rtl::Now());
}

TEST(TabFields, IndexAndBrackets) {
    rtl::TStringList list;
    // This line has no TAB and so an empty field 0; it cannot match, and the hit is index 2, not
    // 0.
    list.Add(u"a.txt");
    list.Add(u"b.txt\t1");
    list.Add(u"a.txt\t2");
    EXPECT_EQ(msf::IndexOfPreTabFnameOnly(list, u"a.txt"), 2);
    EXPECT_EQ(msf::IndexOfPreTabFnameOnly(list, u"c.txt"), -1);

    auto r = msf::ExtractFromWithinBrackets(u'[', u']', u"ab[cd]e");
    // Positions are 1-based: "[" is the third character.
    EXPECT_EQ(r.i, 3);
    EXPECT_EQ(r.s, u"cd");
    r = msf::ExtractFromWithinBrackets(u'[', u']', u"ab[cd");
    EXPECT_EQ(r.i, 3);
    EXPECT_EQ(r.s, u"");
    // With no opening bracket the position falls back to 0.
    r = msf::ExtractFromWithinBrackets(u'[', u']', u"abcd]");
    EXPECT_EQ(r.i, 0);
    EXPECT_EQ(r.s, u"");

    EXPECT_EQ(msf::TabbedNumbersToBracketedNumbers(u"the\t5, a\t3"), u"the (5),a (3)");
    EXPECT_EQ(msf::TabbedNumbersToBracketedNumbers(u"the\t5, plain, a\t3"), u"the (5),a (3)");
    EXPECT_EQ(msf::BracketedNumberToTabbedNumber(u"word (12)"), u"word \t12");
    EXPECT_EQ(msf::BracketedNumberToTabbedNumber(u"word (12"), u"word (12");
    // A close before the open does not count as a bracketed number, so the text comes back
    // unchanged.
    EXPECT_EQ(msf::BracketedNumberToTabbedNumber(u"word )12("), u"word )12(");
}

// Sorts lines with a comparer through SetSortDescendingAndSort and returns them.
std::vector<String> Sorted(std::vector<String> lines, bool descending,
                           const rtl::TStringListSortCompare& compare) {
    rtl::TStringList list;
    for (const String& s : lines) {
        list.Add(s);
    }
    msf::SetSortDescendingAndSort(descending, list, compare);
    return Items(list);
}

TEST(TabComparers, FieldFamiliesSortDescendingUnlessSwitchSet) {
    const std::vector<String> lines = {u"a\t10\tb", u"b\t9\tc", u"c\t100\ta"};
    // The text field compares ordinally: "9" > "100" > "10".
    EXPECT_EQ(Sorted(lines, false, msf::StringListCompareStringsStrAfter1Tab),
              (std::vector<String>{u"b\t9\tc", u"c\t100\ta", u"a\t10\tb"}));
    // True makes the field comparers ascending: 9, 10, 100 compared as integers.
    EXPECT_EQ(Sorted(lines, true, msf::StringListCompareStringsIntegerAfter1Tab),
              (std::vector<String>{u"b\t9\tc", u"a\t10\tb", u"c\t100\ta"}));
    EXPECT_EQ(Sorted(lines, false, msf::StringListCompareStringsIntegerAfter1Tab),
              (std::vector<String>{u"c\t100\ta", u"a\t10\tb", u"b\t9\tc"}));
    // Field 2 of the three lines is b, c, a; ascending order gives a, b, c.
    EXPECT_EQ(Sorted(lines, true, msf::StringListCompareStringsStrAfter2Tabs),
              (std::vector<String>{u"c\t100\ta", u"a\t10\tb", u"b\t9\tc"}));

    const std::vector<String> floats = {u"x\t0\t0\t2.5", u"y\t0\t0\t-1e3", u"z\t0\t0\t10"};
    // -1e3 is read as -1000, so it sorts before 2.5.
    EXPECT_EQ(Sorted(floats, true, msf::StringListCompareStringsFloatAfter3Tabs),
              (std::vector<String>{u"y\t0\t0\t-1e3", u"x\t0\t0\t2.5", u"z\t0\t0\t10"}));

    const std::vector<String> ints4 = {u"p\t\t\t\t3", u"q\t\t\t\t1,000", u"r\t\t\t\t20"};
    // The fourth fields read 3, 1000 and 20; false gives descending order.
    EXPECT_EQ(Sorted(ints4, false, msf::StringListCompareStringsIntegerAfter4Tabs),
              (std::vector<String>{u"q\t\t\t\t1,000", u"r\t\t\t\t20", u"p\t\t\t\t3"}));
}

TEST(TabComparers, DatesAndNonDatesHoldStillDuringOneSort) {
    // Non-dates stand for the time of the sort, later than any past date, all equal to each
    // other: ascending puts the dates first in order and the non-dates after them.
    const std::vector<String> lines = {u"n1\tnot a date", u"d2\t2001/01/02 00:00:00", u"n2\t?",
                                       u"d1\t1999/12/31 23:59:59", u"n3\t-"};
    const std::vector<String> sorted =
        Sorted(lines, true, msf::StringListCompareStringsDateAfter1Tab);
    ASSERT_EQ(sorted.size(), 5u);
    EXPECT_EQ(sorted[0], u"d1\t1999/12/31 23:59:59");
    EXPECT_EQ(sorted[1], u"d2\t2001/01/02 00:00:00");
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(sorted[i][0], u'n');
    }
    // Within one sort every non-date stands for the same moment, so two non-dates must compare
    // equal; the lambda checks each comparison and returns 0 itself.
    rtl::TStringList two;
    two.Add(u"n1\tx");
    two.Add(u"n2\ty");
    msf::SetSortDescendingAndSort(true, two, [](rtl::TStringList& l, int32_t a, int32_t b) {
        EXPECT_EQ(msf::StringListCompareStringsDateAfter1Tab(l, a, b), 0);
        return 0;
    });
    const std::vector<String> d2 = {u"a\t\t2003/01/01 00:00:00", u"b\t\t2002/01/01 00:00:00"};
    // The input is already 2003 before 2002, which is the descending order that false gives, so
    // the list is unchanged.
    EXPECT_EQ(Sorted(d2, false, msf::StringListCompareStringsDateAfter2Tabs), d2);
}

TEST(TabComparers, FilenameAscendingUnlessSwitchSet) {
    const std::vector<String> lines = {u"/z/b.txt\t1", u"/a/C.txt\t2", u"/m/a.txt\t3"};
    // Only the file name counts, not the folder, and the order a, b, C shows that letter case does
    // not decide it.
    EXPECT_EQ(Sorted(lines, false, msf::StringListCompareStringsFilenamePreTab),
              (std::vector<String>{u"/m/a.txt\t3", u"/z/b.txt\t1", u"/a/C.txt\t2"}));
    EXPECT_EQ(Sorted(lines, true, msf::StringListCompareStringsFilenamePreTab),
              (std::vector<String>{u"/a/C.txt\t2", u"/z/b.txt\t1", u"/m/a.txt\t3"}));
    // The switch stays set after the sort; resetting it keeps later tests from inheriting the
    // direction.
    EXPECT_TRUE(Useful_Classes_base::global_descending_sort);
    Useful_Classes_base::global_descending_sort = false;
}

TEST(ConcSortToStr, RepeatedLevelsAreListedOnce) {
    Wdef::T3ConcSortFeatures features;
    features.ascending = {true, false, true};
    EXPECT_EQ(msf::AscendingSymbol(true), u"\u2191");
    EXPECT_EQ(msf::AscendingSymbol(false), u"\u2193");
    // The third level repeats R1, so it is listed once; the names are joined by "," with no blank.
    EXPECT_EQ(msf::ConcSortToStr({Wdef::cs_centre, Wdef::cs_right1, Wdef::cs_right1},
                                 basic_types::third_sort, features),
              u"Centre (\u2191),R1 (\u2193)");
    // Only two levels are asked for, so the filename level is not shown.
    EXPECT_EQ(msf::ConcSortToStr({Wdef::cs_left1, Wdef::cs_right1, Wdef::cs_filename},
                                 basic_types::second_sort, features),
              u"L1 (\u2191),R1 (\u2193)");
    // The repeated L1 is skipped, but the filename level differs from the level before it and
    // appears with the third arrow.
    EXPECT_EQ(msf::ConcSortToStr({Wdef::cs_left1, Wdef::cs_left1, Wdef::cs_filename},
                                 basic_types::third_sort, features),
              u"L1 (\u2191),Filename (\u2191)");
}

TEST(CustomSort, TokensRankAndOrderLines) {
    const auto order = msf::CustomSortPreparedStringlist(u"b, a, , ch, c");
    // The empty token is dropped. ch is longest, then come a, b and c. Each rank is the token's
    // place in the input: b 0, a 1, ch 2, c 3.
    EXPECT_EQ(Items(*order), (std::vector<String>{u"ch", u"a", u"b", u"c"}));
    const std::vector<int32_t> ranks = {order->Objects(0).AsInt(), order->Objects(1).AsInt(),
                                        order->Objects(2).AsInt(), order->Objects(3).AsInt()};
    EXPECT_EQ(ranks, (std::vector<int32_t>{2, 1, 0, 3}));

    // "ch" (rank 2) is marked before "c" (rank 3) can claim its first letter.
    EXPECT_EQ(msf::NormalisedLineForCustomSort(u"chac", *order), u"BBAC");
    // No token occurs, so every character keeps its code.
    EXPECT_EQ(msf::NormalisedLineForCustomSort(u"xyz", *order), u"xyz");

    rtl::TStringList lines;
    for (const char16_t* s : {u"a1", u"b2", u"ch3", u"c4", u"ba"}) {
        lines.Add(s);
    }
    const auto sorted = msf::CustomLinesSorted(lines, *order);
    // The keys are @2, A1, BB3, C4 and @A (rank + 64, so rank 0 is @); @2 comes before @A because
    // 2 sorts below A.
    EXPECT_EQ(Items(*sorted), (std::vector<String>{u"b2", u"ba", u"a1", u"ch3", u"c4"}));
    // The Objects slot holds the input index: ba was added fifth (index 4) and c4 fourth (index
    // 3).
    EXPECT_EQ(sorted->Objects(1).AsInt(), 4);
    EXPECT_EQ(sorted->Objects(4).AsInt(), 3);
}

} // namespace
