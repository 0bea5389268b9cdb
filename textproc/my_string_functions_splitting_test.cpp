/*
 * Exercises the splitting and joining helpers with tables of inputs and expected outputs, printing
 * each failing input in UTF-8.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include <vector>

#include "textproc/my_string_functions_testing.h"

namespace {

namespace msf = my_string_functions;
using rtl::String;

using my_string_functions_testing::Items;

// An empty item after a non-empty list still gets its separator ("a,"), and an empty span joins to
// the empty text.
TEST(AddToListWithSeparatorIfNeeded, SeparatorOnlyAfterSomething) {
    EXPECT_EQ(msf::AddToListWithSeparatorIfNeeded(u"", u"a", u", "), u"a");
    EXPECT_EQ(msf::AddToListWithSeparatorIfNeeded(u"a", u"b", u", "), u"a, b");
    EXPECT_EQ(msf::AddToListWithSeparatorIfNeeded(u"a", u"", u","), u"a,");
    const std::vector<String> items = {u"x", u"y", u"z"};
    EXPECT_EQ(msf::StrSeparatedWithChar(items, u"+"), u"x+y+z");
    const std::vector<String> leadingEmpty = {u"", u"y"};
    EXPECT_EQ(msf::StrSeparatedWithChar(leadingEmpty, u"+"), u"y");
    EXPECT_EQ(msf::StrSeparatedWithChar({}, u"+"), u"");
}

// A trailing comma adds no empty piece. A lone "," gives one empty piece, and "a, " keeps its
// blank-only last piece as "".
TEST(CommaSeparatedStrings, TrimmedPiecesInOrder) {
    const struct {
        String s;
        std::vector<String> items;
    } cases[] = {
        {u"a, ,b", {u"a", u"", u"b"}}, {u"a,b", {u"a", u"b"}},
        {u" a ,b,", {u"a", u"b"}},     {u",", {u""}},
        {u"a, ", {u"a", u""}},         {u"", {}},
    };
    for (const auto& c : cases) {
        const auto list = msf::CommaSeparatedStrings(c.s);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Items(*list), c.items) << rtl::StringToUtf8(c.s);
    }
}

// Only the first mark splits, and a mark at the very start leaves before empty.
TEST(StringHalvesSplitAtMark, CutsAtTheFirstMark) {
    const struct {
        String mark, s, before, after;
    } cases[] = {
        {u"=", u"key=value", u"key", u"value"},
        {u"=", u"a=b=c", u"a", u"b=c"},
        {u"=", u"novalue", u"novalue", u""},
        {u"::", u"a::b", u"a", u"b"}, // the whole mark is cut out
        {u"", u"abc", u"abc", u""},
        {u"=", u"=x", u"", u"x"},
    };
    for (const auto& c : cases) {
        const auto h = msf::StringHalvesSplitAtMark(c.mark, c.s);
        EXPECT_EQ(h.before, c.before) << rtl::StringToUtf8(c.s);
        EXPECT_EQ(h.after, c.after) << rtl::StringToUtf8(c.s);
    }
}

// Traced for ", " with n 2 on "ab, cd, ef": the search from 2 finds 2, so the first line is "ab,".
// The search from 3 + 2 finds 6, giving " cd,", and the one from 9 finds nothing, leaving " ef".
// An empty breakAt never cuts, and an empty s still gets its prefix.
TEST(StringInNCharacterChunks, CutsAtTheFirstBreakAfterNCharacters) {
    const struct {
        String s, prefix, breakAt;
        int32_t n;
        String out;
    } cases[] = {
        {u"aaa bbb ccc", u">", u" ", 5, u">aaa bbb \r\n>ccc"},
        {u"aaa bbb ccc", u"", u" ", 3, u"aaa \r\nbbb \r\nccc"},
        {u"aaa bbb ccc", u">", u" ", 50, u">aaa bbb ccc"},
        {u"ab, cd, ef", u"", u", ", 2, u"ab,\r\n cd,\r\n ef"}, // the rest of the break moves on
        {u"abc", u">", u"", 1, u">abc"},
        {u"", u">", u" ", 1, u">"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(msf::StringInNCharacterChunks(c.s, c.prefix, c.breakAt, c.n), c.out)
            << rtl::StringToUtf8(c.s) << " " << c.n;
    }
}

// The emoji is two UTF-16 units; the result keeps them high before low.
TEST(BackwardsStr, ReversesCharacters) {
    EXPECT_EQ(msf::BackwardsStr(u"abc"), u"cba");
    EXPECT_EQ(msf::BackwardsStr(u""), u"");
    // A character outside the BMP keeps its two units in order.
    EXPECT_EQ(msf::BackwardsStr(u"a\U0001F600b"), u"b\U0001F600a");
}

// Even the first character gets a blank, so the result is twice as long.
TEST(InterspersedWithSpaces, ABlankBeforeEachCharacter) {
    EXPECT_EQ(msf::InterspersedWithSpaces(u"ab"), u" a b");
    EXPECT_EQ(msf::InterspersedWithSpaces(u""), u"");
}

} // namespace
